// Fuzz target of the RTF reader: any bytes are read into a document; a text accepted is written and
// read back, which must give the same paragraphs and then the same RTF again.
#include "Rtf.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>

namespace
{
QStringList Paragraphes(const QTextDocument& document)
{
    QStringList paragraphes;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        paragraphes << bloc.text();
    return paragraphes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need a GUI application; nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("avant"));
    const QByteArrayView rtf(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    if (LireRtf(rtf, document) != TErreurRtf::Aucune) {
        if (document.toPlainText() != QStringLiteral("avant"))
            std::abort(); // a refused text must leave the document alone
        return 0;
    }
    const QByteArray ecrit = EcrireRtf(document);
    QTextDocument relu;
    if (LireRtf(ecrit, relu) != TErreurRtf::Aucune || Paragraphes(relu) != Paragraphes(document) ||
        EcrireRtf(relu) != ecrit)
        std::abort();
    return 0;
}
