#pragma once

#include <QString>
#include <QStringList>

// The first of paths that is an existing file, or an empty text.
QString FirstExistingFile(const QStringList& paths);
