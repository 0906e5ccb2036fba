#pragma once

#include <KReportDataSource>

#include <QString>
#include <QStringList>
#include <QVector>

// The report dataset: an in-memory table of declared fixed-length text fields. Scripting is never
// enabled: it answers no script code and offers no script source.
class StrukDataSet : public KReportDataSource
{
public:
    struct Field
    {
        QString name;
        int length;
    };

    // The six fields that the receipt designs bind to.
    static QVector<Field> strukFields();

    StrukDataSet();
    explicit StrukDataSet(QVector<Field> fields);

    bool isOpen() const { return m_open; }
    const QVector<Field>& fields() const { return m_fields; }

    // Removes every record; the fields stay declared and the dataset stays open.
    void clear();
    // Appends an empty record and makes it current.
    void append();
    // Sets a field of the current record, cut to the field's length in characters.
    // Throws AppError for an unknown field or when there is no current record.
    void setFieldText(const QString& field, const QString& text);
    QString fieldText(qint64 record, const QString& field) const;

    // KReportDataSource. open() keeps the declared fields; close() drops the records.
    bool open() override;
    bool close() override;
    bool moveNext() override;
    bool movePrevious() override;
    bool moveFirst() override;
    bool moveLast() override;
    qint64 at() const override;
    qint64 recordCount() const override;
    int fieldNumber(const QString& field) const override;
    QStringList fieldNames() const override;
    QVariant value(int pos) const override;
    QVariant value(const QString& field) const override;
    QString sourceName() const override;
    QStringList dataSourceNames() const override;
    // A snapshot of the records for the report engine, which takes ownership of what it is given.
    KReportDataSource* create(const QString& source) const override;

private:
    QVector<Field> m_fields;
    QVector<QStringList> m_records;
    int m_current = -1;
    bool m_open = false;
};

// Cuts text to at most length characters (code points), never splitting a surrogate pair.
QString cutToLength(const QString& text, int length);
