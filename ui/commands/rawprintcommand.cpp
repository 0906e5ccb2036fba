/*
 * The shared check for raw print and paper preview: BodyMode::None warns and returns true, so the
 * caller stops.
 */
#include "ui/commands/rawprintcommand.h"

#include "interaction/interaction.h"

bool RawPrintCommand::warnWithoutBody(Interaction& ui, QWidget* parent, BodyMode mode)
{
    if (mode != BodyMode::None) {
        return false;
    }
    ui.warning(parent, QStringLiteral("Peringatan"),
               QStringLiteral("Silahkan pilih mode pilihan Bebas atau Tabulasi"));
    return true;
}
