#pragma once

#include <QDialog>

class KReportDesigner;
class KPropertyEditorView;
class QDomElement;
class QListWidget;
class QListWidgetItem;
class ReportDesign;
class Interaction;
class StrukDataSet;

// The modal designer on the loaded design: item tool bar (label, field, text, image, check box,
// line), editing, section editor, property editor, the dataset's fields for binding, save and
// save as, and a question before changes are dropped.
class DesignerWindow : public QDialog
{
    Q_OBJECT

public:
    // A design that lies outside workingFolder (the shipped one) is saved as workingFolder's own
    // copy of the same name, which the program reads first.
    DesignerWindow(const ReportDesign& design, const StrukDataSet& dataSet, Interaction& ui,
                   const QString& workingFolder, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    static void run(const ReportDesign& design, const StrukDataSet& dataSet, Interaction& ui,
                    const QString& workingFolder, QWidget* parent);

    KReportDesigner* designer() const { return m_designer; }
    QListWidget* fieldList() const { return m_fields; }
    QString path() const { return m_path; }
    QStringList itemNames() const;

public slots:
    bool save();
    bool saveAs();
    // Binds the selected object to a field of the dataset.
    void bindField(const QString& field);
    void reject() override;

private:
    void buildToolBar();
    void fixCustomPageSize(const QDomElement& content);
    void updatePropertyEditor();
    void updateTitle();
    bool writeTo(const QString& path);

    Interaction& m_ui;
    QString m_path;
    QString m_workingFolder;
    KReportDesigner* m_designer;
    KPropertyEditorView* m_editor;
    QListWidget* m_fields;
};
