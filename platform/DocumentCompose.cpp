#include "DocumentCompose.h"

#include "Erreurs.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace
{
struct TLibererObjet
{
    void operator()(void* objet) const { g_object_unref(objet); }
};
template <typename T> using TObjet = std::unique_ptr<T, TLibererObjet>;

// GObject classes derive by embedding their parent first: the pointer casts are the library's own.
GsfOutput* Sortie(void* objet)
{
    return static_cast<GsfOutput*>(objet);
}

// The class of a workbook of the 97-2003 format, as the readers of the container expect it on the root.
const guint8 ClasseClasseur[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

QByteArray Compose(const char* nomFlux, const QByteArray& flux, const guint8 (&classe)[16])
{
    static std::once_flag initialisation;
    std::call_once(initialisation, [] { gsf_init(); });

    const TObjet<GsfOutput> memoire(gsf_output_memory_new());
    const TObjet<GsfOutfile> document(gsf_outfile_msole_new(memoire.get()));
    bool reussi = document != nullptr;
    if (reussi)
        reussi = gsf_outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(document.get()), classe);
    if (reussi) {
        const TObjet<GsfOutput> sortie(gsf_outfile_new_child(document.get(), nomFlux, FALSE));
        reussi = sortie != nullptr &&
                 gsf_output_write(sortie.get(), size_t(flux.size()), reinterpret_cast<const guint8*>(flux.constData()));
        if (sortie)
            reussi = gsf_output_close(sortie.get()) && reussi;
    }
    // Closing the document writes its directory and closes the memory it was written to.
    if (document)
        reussi = gsf_output_close(Sortie(document.get())) && reussi;
    if (!reussi)
        throw EErreur(QString::fromUtf16(u"Le document composé n'a pas pu être construit."));
    GsfOutputMemory* octets = reinterpret_cast<GsfOutputMemory*>(memoire.get());
    return QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(octets)),
                      qsizetype(gsf_output_size(memoire.get())));
}
} // namespace

QByteArray DocumentComposeClasseur(const QByteArray& flux)
{
    return Compose("Workbook", flux, ClasseClasseur);
}
