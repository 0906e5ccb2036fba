#pragma once

#include <QString>
#include <functional>

class Interaction;

// The standard box for an error that a handler does not catch: the error's own message,
// OK (or Escape) goes on, Cancel ends the program.
class StandardErrorBox
{
public:
    static void report(Interaction& ui, const QString& message);
    // Runs step; an AppError or std::exception it throws is reported and ends it.
    static void guard(Interaction& ui, const std::function<void()>& step);
};
