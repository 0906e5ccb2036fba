#include "rawprint/paper/paperrenderer.h"

#include <QGuiApplication>
#include <cstdint>

// Drawing glyphs needs the fonts of a GUI application; offscreen, as the tests run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// Any bytes, read as a printer with or without a profile would read them (by the input's length, so
// each input is drawn once): the renderer must neither crash nor hang, the paper stays within its
// longest length, and no box lists more than its bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    static PaperRenderer plain(384);
    static PaperRenderer profiled(576);
    static const bool profileSet = [] {
        PrinterProfile profile;
        profile.codePage = CodePage::Cp866;
        profile.codePageNumber = 7;
        profiled.setProfile(profile);
        return true;
    }();
    (void)profileSet;
    PaperRenderer& renderer = size % 2 ? profiled : plain;
    const QImage paper = renderer.render(bytes);
    if (paper.isNull() || paper.height() > PaperRenderer::MaxPaperDots) {
        __builtin_trap();
    }
    for (const QString& listed : renderer.unknownCommands()) {
        // "XX " a byte and " +N byte" for the rest.
        if (listed.size() > PaperRenderer::MaxListedBytes * 3 + 20) {
            __builtin_trap();
        }
    }
    return 0;
}
