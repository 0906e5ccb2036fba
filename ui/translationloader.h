#pragma once

class QCoreApplication;

// Loads the program's Indonesian texts for the dialogs Qt and the report engine draw, from the
// translations folder of the shipped files, whatever the system's language. False when missing.
bool InstallTranslations(QCoreApplication& app);
