#pragma once

#include "interaction/interaction.h"

#include <QImage>
#include <optional>

class QWidget;

// "Ganti Gambar Logo": asks for a picture and loads it.
class ChangeLogoCommand
{
public:
    struct Chosen
    {
        QString path;
        QImage picture;
    };

    ChangeLogoCommand(Interaction& ui, QWidget* parent);

    static Interaction::FileRequest dialog();
    // Nothing when cancelled; throws AppError for a file that is not a picture.
    std::optional<Chosen> run() const;

private:
    Interaction& m_ui;
    QWidget* m_parent;
};
