#include "report/strukdataset.h"

#include "core/apperror.h"

QVector<StrukDataSet::Field> StrukDataSet::strukFields()
{
    return {{QStringLiteral("Nomor"), 300}, {QStringLiteral("Deskripsi"), 300},
            {QStringLiteral("Harga"), 15},  {QStringLiteral("Jml"), 10},
            {QStringLiteral("Pot"), 5},     {QStringLiteral("Total"), 15}};
}

StrukDataSet::StrukDataSet() : StrukDataSet(strukFields()) {}

StrukDataSet::StrukDataSet(QVector<Field> fields) : m_fields(std::move(fields)) {}

void StrukDataSet::clear()
{
    m_records.clear();
    m_current = -1;
}

void StrukDataSet::append()
{
    m_records.append(QStringList());
    m_records.last().reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        m_records.last().append(QString());
    }
    m_current = m_records.size() - 1;
}

void StrukDataSet::setFieldText(const QString& field, const QString& text)
{
    const int pos = fieldNumber(field);
    if (pos < 0) {
        throw AppError(QStringLiteral("Field '%1' not found").arg(field));
    }
    if (m_current < 0 || m_current >= m_records.size()) {
        throw AppError(QStringLiteral("No current record"));
    }
    m_records[m_current][pos] = cutToLength(text, m_fields.at(pos).length);
}

QString StrukDataSet::fieldText(qint64 record, const QString& field) const
{
    const int pos = fieldNumber(field);
    if (pos < 0 || record < 0 || record >= m_records.size()) {
        return QString();
    }
    return m_records.at(static_cast<int>(record)).at(pos);
}

bool StrukDataSet::open()
{
    m_open = true;
    m_current = m_records.isEmpty() ? -1 : 0;
    return true;
}

bool StrukDataSet::close()
{
    m_open = false;
    clear();
    return true;
}

bool StrukDataSet::moveNext()
{
    if (m_current + 1 >= m_records.size()) {
        return false;
    }
    ++m_current;
    return true;
}

bool StrukDataSet::movePrevious()
{
    if (m_current <= 0) {
        return false;
    }
    --m_current;
    return true;
}

bool StrukDataSet::moveFirst()
{
    if (m_records.isEmpty()) {
        return false;
    }
    m_current = 0;
    return true;
}

bool StrukDataSet::moveLast()
{
    if (m_records.isEmpty()) {
        return false;
    }
    m_current = m_records.size() - 1;
    return true;
}

qint64 StrukDataSet::at() const
{
    return m_current;
}

qint64 StrukDataSet::recordCount() const
{
    return m_records.size();
}

int StrukDataSet::fieldNumber(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QStringList StrukDataSet::fieldNames() const
{
    QStringList names;
    for (const Field& field : m_fields) {
        names.append(field.name);
    }
    return names;
}

QVariant StrukDataSet::value(int pos) const
{
    if (pos < 0 || pos >= m_fields.size() || m_current < 0 || m_current >= m_records.size()) {
        return QVariant();
    }
    return m_records.at(m_current).at(pos);
}

QVariant StrukDataSet::value(const QString& field) const
{
    return value(fieldNumber(field));
}

QString StrukDataSet::sourceName() const
{
    return QStringLiteral("dsStruk");
}

QStringList StrukDataSet::dataSourceNames() const
{
    return {sourceName()};
}

KReportDataSource* StrukDataSet::create(const QString& source) const
{
    Q_UNUSED(source)
    auto* copy = new StrukDataSet(m_fields);
    copy->m_records = m_records;
    return copy;
}

QString cutToLength(const QString& text, int length)
{
    if (text.size() <= length) {
        return text;
    }
    int units = 0;
    for (int count = 0; count < length && units < text.size(); ++count) {
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    }
    return text.left(units);
}
