#pragma once

#include <memory>

class QTranslator;

// The program's Indonesian texts for the dialogs Qt and the report engine draw, from the
// translations folder of the shipped files, whatever the system's language; null when missing.
// Loaded once, installed into each application object the program makes.
std::unique_ptr<QTranslator> loadTranslations();
