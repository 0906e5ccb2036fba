#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Texts of the program's files are bytes. Valid UTF-8 reads as its characters; every other byte
// reads as one of U+DC80..U+DCFF (a lone low surrogate, which UTF-8 cannot hold) and turns back
// into that same byte on writing, so a file that is read and written again keeps every byte.
QString textFromBytes(const char* data, int size);
QString textFromBytes(const QByteArray& bytes);
QByteArray bytesFromText(const QString& text);
void appendBytesFromText(QByteArray& out, const QString& text);

// Calls onLine for every line of bytes without its line end. CR LF, LF and a lone CR each end a
// line; a last line without an end counts, and nothing follows a final line end.
void forEachLine(const QByteArray& bytes, const std::function<void(const char* line, int size)>& onLine);
QStringList textLines(const QByteArray& bytes);
