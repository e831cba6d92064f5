// Fuzz target of the expense file reader: a document text -> TFichierSaisie reading into Infos. A
// refused document leaves the new-file data; an accepted one, once written and read back, is stable
// (the document form trims the blanks around a stored value, so the check starts from the first
// reading's save).
#include "CodePage1252.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "Erreurs.h"
#include "Fichier.h"

#include <cstdlib>

namespace
{
// Reads the document of `fichier` into Infos; false when the reading refuses it.
bool Lire(TFichierSaisie& fichier)
{
    try {
        fichier.LireFichierComplet();
        return true;
    } catch (const EErreur&) {
        StructInfos attendu = Infos;
        RazInfos();
        if (!(attendu == Infos))
            std::abort(); // a refused file leaves nothing half-read
        return false;
    }
}

// Writes Infos into a cleared document and reads it back.
void EcrireEtRelire(TFichierSaisie& fichier)
{
    fichier.RazFichier();
    fichier.EcrireFichierComplet();
    if (!Lire(fichier))
        std::abort(); // what was written must read
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    TFichierSaisie fichier;
    try {
        fichier.Fic().DepuisTexte(DepuisWindows1252(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
    } catch (const EErreur&) {
        if (!fichier.Fic().Sections().isEmpty())
            std::abort(); // a text beyond the bounds leaves an empty document
        return 0;
    }
    if (!Lire(fichier))
        return 0;
    EcrireEtRelire(fichier);
    const StructInfos premier = Infos;
    EcrireEtRelire(fichier);
    if (!(premier == Infos))
        std::abort();
    return 0;
}
