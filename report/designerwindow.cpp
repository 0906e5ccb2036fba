#include "report/designerwindow.h"

#include "core/apperror.h"
#include "core/appfolder.h"
#include "interaction/interaction.h"
#include "report/reportdesign.h"
#include "report/strukdataset.h"

#include <KPropertyEditorView>
#include <KPropertySet>
#include <KReportDesigner>
#include <KReportUnit>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The kinds of object a receipt design may hold; plug-in objects are not offered.
const QStringList ItemKinds{
    QStringLiteral("org.kde.kreport.label"),    QStringLiteral("org.kde.kreport.field"),
    QStringLiteral("org.kde.kreport.text"),     QStringLiteral("org.kde.kreport.image"),
    QStringLiteral("org.kde.kreport.checkbox"), QStringLiteral("org.kde.kreport.line")};

const QString DataSourceProperty = QStringLiteral("item-data-source");

// The engine names its tools in English; the window speaks Indonesian.
const QMap<QString, QString> ToolTexts{
    {QStringLiteral("edit_cut"), QStringLiteral("Potong")},
    {QStringLiteral("edit_copy"), QStringLiteral("Salin")},
    {QStringLiteral("edit_paste"), QStringLiteral("Tempel")},
    {QStringLiteral("edit_delete"), QStringLiteral("Hapus")},
    {QStringLiteral("section_edit"), QStringLiteral("Atur Bagian")},
    {QStringLiteral("item_lower"), QStringLiteral("Ke Belakang")},
    {QStringLiteral("item_raise"), QStringLiteral("Ke Depan")},
    {QStringLiteral("org.kde.kreport.label"), QStringLiteral("Label")},
    {QStringLiteral("org.kde.kreport.field"), QStringLiteral("Field")},
    {QStringLiteral("org.kde.kreport.text"), QStringLiteral("Teks")},
    {QStringLiteral("org.kde.kreport.image"), QStringLiteral("Gambar")},
    {QStringLiteral("org.kde.kreport.checkbox"), QStringLiteral("Kotak Centang")},
    {QStringLiteral("org.kde.kreport.line"), QStringLiteral("Garis")}};

QString editedDesignPath(const QString& design, const QString& workingFolder)
{
    const QFileInfo file(design);
    if (design.isEmpty() || QDir(file.absolutePath()) == QDir(workingFolder)) {
        return design;
    }
    return appFilePath(workingFolder, {file.fileName()});
}

void translate(QAction* action)
{
    const QString text = ToolTexts.value(action->objectName());
    if (!text.isEmpty()) {
        action->setText(text);
        action->setToolTip(text);
    }
}

} // namespace

DesignerWindow::DesignerWindow(const ReportDesign& design, const StrukDataSet& dataSet, Interaction& ui,
                               const QString& workingFolder, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_path(editedDesignPath(design.path(), workingFolder)),
      m_workingFolder(workingFolder), m_designer(new KReportDesigner(nullptr, design.content())),
      m_editor(new KPropertyEditorView), m_fields(new QListWidget)
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setModal(true);
    resize(1000, 720);
    // The designer shows the records of the last preparation; giving it its source is no edit.
    m_designer->setDataSource(dataSet.create(QString()));
    fixCustomPageSize(design.content());
    m_designer->setModified(false);

    auto* scroll = new QScrollArea;
    scroll->setWidget(m_designer);
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* side = new QSplitter(Qt::Vertical);
    side->addWidget(m_editor);
    auto* fieldsBox = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fieldsBox);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(
        new QLabel(QStringLiteral("Field dsStruk (klik ganda untuk mengikat objek terpilih)")));
    fieldsLayout->addWidget(m_fields);
    side->addWidget(fieldsBox);
    m_fields->addItems(dataSet.fieldNames());
    connect(m_fields, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { bindField(item->text()); });

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(scroll);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    layout->addWidget(split, 1);

    connect(m_designer, &KReportDesigner::propertySetChanged, this, &DesignerWindow::updatePropertyEditor);
    connect(m_designer, &KReportDesigner::dirty, this, &DesignerWindow::updateTitle);
    updatePropertyEditor();
    updateTitle();
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::run(const ReportDesign& design, const StrukDataSet& dataSet, Interaction& ui,
                         const QString& workingFolder, QWidget* parent)
{
    DesignerWindow window(design, dataSet, ui, workingFolder, parent);
    ui.runModal(window);
}

void DesignerWindow::fixCustomPageSize(const QDomElement& content)
{
    // KReport's designer reads a custom page size in points but keeps it as if it were in the
    // design's unit, and saves it converted again; give it the size in that unit.
    const QDomElement page = content.firstChildElement(QStringLiteral("report:page-style"));
    if (page.text() != QLatin1String("custom")) {
        return;
    }
    const QSizeF points(KReportUnit::parseValue(page.attribute(QStringLiteral("report:custom-page-width"))),
                        KReportUnit::parseValue(page.attribute(QStringLiteral("report:custom-page-height"))));
    m_designer->propertySet()->changeProperty("custom-page-size",
                                              m_designer->pageUnit().convertFromPoint(points));
}

void DesignerWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* saveAction = bar->addAction(QStringLiteral("Simpan"), this, &DesignerWindow::save);
    saveAction->setShortcut(QKeySequence::Save);
    bar->addAction(QStringLiteral("Simpan Sebagai..."), this, &DesignerWindow::saveAs);
    bar->addSeparator();
    for (QAction* action : m_designer->designerActions()) {
        translate(action);
        bar->addAction(action);
    }
    bar->addSeparator();
    auto* group = new QActionGroup(this);
    QList<QAction*> items;
    for (QAction* action : KReportDesigner::itemActions(group)) {
        if (ItemKinds.contains(action->objectName())) {
            translate(action);
            items.append(action);
        } else {
            delete action;
        }
    }
    m_designer->plugItemActions(items);
    bar->addActions(items);
    layout()->addWidget(bar);
}

QStringList DesignerWindow::itemNames() const
{
    QStringList names;
    for (QAction* action : findChildren<QToolBar*>().value(0)->actions()) {
        if (ItemKinds.contains(action->objectName())) {
            names.append(action->objectName());
        }
    }
    return names;
}

void DesignerWindow::updatePropertyEditor()
{
    KPropertySet* selected = m_designer->selectedItemPropertySet();
    m_editor->changeSet(selected ? selected : m_designer->propertySet());
}

void DesignerWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? QStringLiteral("(tanpa nama)") : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("Desain Pra Cetak - %1%2").arg(name, m_designer->isModified() ? "*" : ""));
}

void DesignerWindow::bindField(const QString& field)
{
    KPropertySet* selected = m_designer->selectedItemPropertySet();
    if (selected && selected->contains(DataSourceProperty.toLatin1())) {
        selected->changeProperty(DataSourceProperty.toLatin1(), field);
    }
}

bool DesignerWindow::writeTo(const QString& path)
{
    try {
        ReportDesign::saveContent(m_designer->document(), path);
    } catch (const AppError& e) {
        m_ui.error(this, e.message());
        return false;
    }
    m_path = path;
    m_designer->setModified(false);
    updateTitle();
    return true;
}

bool DesignerWindow::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool DesignerWindow::saveAs()
{
    // Starts in the working folder, where the program looks for the user's designs first.
    const QString start = m_path.isEmpty() ? m_workingFolder + QDir::separator() : m_path;
    const QString path =
        askSavePath(m_ui, this, QStringLiteral(" File Desain Struk (*.lrf)"), QStringLiteral("lrf"), start);
    return !path.isEmpty() && writeTo(path);
}

void DesignerWindow::reject()
{
    if (m_designer->isModified() &&
        m_ui.question(this, QStringLiteral("Konfirmasi"),
                      QStringLiteral("Desain telah diubah. Simpan perubahan?")) &&
        !save()) {
        return;
    }
    QDialog::reject();
}
