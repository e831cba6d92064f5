// Fuzz target of the document reader: bytes of a file -> inflate or decode -> text parse -> every typed
// read of every key, then the text and byte round trips, which must be stable.
#include "Erreurs.h"
#include "FichierInfos.h"

#include <array>
#include <cstdlib>

namespace
{
void LireToutesLesZones(TFichierApp& document)
{
    for (const QString& section : document.Sections()) {
        document.SetSection(section);
        for (const QString& ligne : document.LignesSection(section)) {
            const QString nom = ligne.section(QLatin1Char('='), 0, 0);
            // Each reader on its own: one that refuses its value must not stop the others.
            auto essayer = [](auto&& lecture) {
                try {
                    lecture();
                } catch (const EErreur&) {
                }
            };
            qint16 petit = 0;
            int entier = 0;
            double reel = 0;
            bool coche = false;
            Currency montant;
            QString texte;
            std::optional<QByteArray> dessin;
            std::array<qint16, 4> options{};
            std::array<int, 4> entiers{};
            std::array<double, 4> reels{};
            std::array<bool, 4> coches{};
            std::array<Currency, 4> montants{};
            std::array<QString, 4> memos{};
            essayer([&] { document.LireIndex(nom, petit, 0); });
            essayer([&] { document.LireOption(nom, petit, 0); });
            essayer([&] { document.LireNombre(nom, entier, 0); });
            essayer([&] { document.LireNombre(nom, reel, 0.0); });
            essayer([&] { document.LireCoche(nom, coche, false); });
            essayer([&] { document.LireMontant(nom, montant, Currency()); });
            essayer([&] { document.LireTaux(nom, reel, 0.0); });
            essayer([&] { document.LireDate(nom, reel, 0); });
            essayer([&] { document.LireDateTime(nom, reel, 0); });
            essayer([&] { document.LireChaine(nom, texte, QString()); });
            essayer([&] { document.LireMemo(nom, texte, QString()); });
            essayer([&] { document.LireTexte(nom, texte, QString()); });
            essayer([&] { document.LireDessin(nom, dessin); });
            essayer([&] { document.LireOption(nom, options, -1); });
            essayer([&] { document.LireNombre(nom, entiers, 3); });
            essayer([&] { document.LireTaux(nom, reels, -1); });
            essayer([&] { document.LireCoche(nom, coches, -1); });
            essayer([&] { document.LireMontant(nom, montants, -1); });
            essayer([&] { document.LireMemo(nom, memos, -1); });
            essayer([&] { document.LireNombre(nom, entiers, 5); }); // count above the array: range error
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    TFichierApp document;
    try {
        LireDocument(QByteArrayView(reinterpret_cast<const char*>(donnees), qsizetype(taille)), document,
                     qint64(16) * 1024 * 1024);
    } catch (const EErreur&) {
        if (!document.Sections().isEmpty())
            std::abort(); // a refused file leaves an empty document
        return 0;
    }
    LireToutesLesZones(document);

    // Once loaded, the text form is stable: text -> document -> the same text.
    const QString texte = document.EnTexte();
    TFichierApp relu;
    relu.DepuisTexte(texte);
    if (relu.EnTexte() != texte)
        std::abort();
    // Bytes on disk read back to the same bytes.
    const QByteArray octets = OctetsDocument(relu, false);
    TFichierApp depuisDisque;
    LireDocument(QByteArrayView(OctetsDocument(relu, true)), depuisDisque);
    if (OctetsDocument(depuisDisque, false) != octets)
        std::abort();
    return 0;
}
