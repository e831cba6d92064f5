#include "DocumentIni.h"

#include "Erreurs.h"
#include "Textes.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
/// Hash of a name without regard to case. Only ASCII letters are folded; any other code unit counts
/// as one fixed value, so that two names equal under Qt's case-insensitive comparison always share
/// their hash (the comparison settles the rest).
quint32 HacherNom(QStringView nom)
{
    quint32 h = 2166136261u;
    for (const QChar c : nom) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        else if (u >= 0x80)
            u = 0x80;
        h = (h ^ u) * 16777619u;
    }
    return h;
}

bool MemesNoms(QStringView a, QStringView b)
{
    // Same case first: the usual match, and much cheaper than the case-folding comparison.
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

/// Writes the line "nom=valeur" at `sortie`, each CR and LF of the value as a blank; the line is returned.
QStringView FormerLigne(char16_t* sortie, const QString& nom, const QString& valeur)
{
    char16_t* p = std::copy_n(nom.utf16(), nom.size(), sortie);
    *p++ = u'=';
    std::copy_n(valeur.utf16(), valeur.size(), p);
    for (qsizetype i = ChercherCaractere(valeur, 0, QLatin1Char('\r'), QLatin1Char('\n')); i < valeur.size();
         i = ChercherCaractere(valeur, i + 1, QLatin1Char('\r'), QLatin1Char('\n')))
        p[i] = u' ';
    return QStringView(sortie, nom.size() + 1 + valeur.size());
}
} // namespace

QStringView RognerTexte(QStringView texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut].unicode() <= 0x20)
        ++debut;
    while (fin > debut && texte[fin - 1].unicode() <= 0x20)
        --fin;
    return texte.mid(debut, fin - debut);
}

/// Open-addressing table from a name to the position of its last occurrence in a list.
class TDocumentIni::Index
{
public:
    template <typename NomDe> int Chercher(QStringView nom, NomDe nomDe) const
    {
        return FCases.empty() ? -1 : Chercher(nom, HacherNom(nom), nomDe);
    }
    /// The same with the name's hash already made.
    template <typename NomDe> int Chercher(QStringView nom, quint32 h, NomDe nomDe) const
    {
        if (FCases.empty())
            return -1;
        const size_t masque = FCases.size() - 1;
        for (size_t i = h & masque;; i = (i + 1) & masque) {
            const Case& c = FCases[i];
            if (c.position < 0)
                return -1;
            if (c.hachage == h && MemesNoms(nomDe(c.position), nom))
                return c.position;
        }
    }

    /// Records `position` for the name; a name already present now points at the new position, and
    /// its former position is returned (-1 for a new name).
    template <typename NomDe> int Placer(QStringView nom, int position, NomDe nomDe)
    {
        return Placer(nom, HacherNom(nom), position, nomDe);
    }
    template <typename NomDe> int Placer(QStringView nom, quint32 h, int position, NomDe nomDe)
    {
        if ((FNombre + 1) * 2 > FCases.size())
            Agrandir();
        const size_t masque = FCases.size() - 1;
        for (size_t i = h & masque;; i = (i + 1) & masque) {
            Case& c = FCases[i];
            if (c.position < 0) {
                c = {h, position};
                ++FNombre;
                return -1;
            }
            if (c.hachage == h && MemesNoms(nomDe(c.position), nom))
                return std::exchange(c.position, position);
        }
    }

    void Vider()
    {
        FCases.clear();
        FNombre = 0;
    }

    /// Sizes the table for `nombre` names at once, so that placing them never grows it.
    void Reserver(size_t nombre)
    {
        size_t taille = 16;
        while (taille < nombre * 2)
            taille *= 2;
        if (taille > FCases.size())
            Redimensionner(taille);
    }

private:
    struct Case
    {
        quint32 hachage = 0;
        int position = -1;
    };

    void Agrandir() { Redimensionner(FCases.empty() ? 16 : FCases.size() * 2); }

    void Redimensionner(size_t taille)
    {
        std::vector<Case> anciennes(taille);
        anciennes.swap(FCases);
        const size_t masque = FCases.size() - 1;
        for (const Case& c : anciennes) {
            if (c.position < 0)
                continue;
            size_t i = c.hachage & masque;
            while (FCases[i].position >= 0)
                i = (i + 1) & masque;
            FCases[i] = c;
        }
    }

    std::vector<Case> FCases;
    size_t FNombre = 0;
};

/// Storage of the lines written as new keys: blocks that the lines are cut from in turn, freed together
/// when the document is emptied, so that writing thousands of keys asks the allocator for a few blocks
/// and not for one text each.
class TDocumentIni::Blocs
{
public:
    char16_t* Place(qsizetype n)
    {
        if (n > FReste) {
            const qsizetype taille = std::max(n, TailleBloc);
            FBlocs.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(taille)));
            FCourant = FBlocs.back().get();
            FReste = taille;
        }
        char16_t* const p = FCourant;
        FCourant += n;
        FReste -= n;
        return p;
    }
    void Vider()
    {
        FBlocs.clear();
        FCourant = nullptr;
        FReste = 0;
    }

private:
    static constexpr qsizetype TailleBloc = 32768;
    std::vector<std::unique_ptr<char16_t[]>> FBlocs;
    char16_t* FCourant = nullptr;
    qsizetype FReste = 0;
};

struct TDocumentIni::Section
{
    /// A line read from the document's text points into it, a new key written into the document's
    /// blocks; a line rewritten or rebuilt owns its text.
    struct Ligne
    {
        QStringView texte;   ///< into the document's text, its blocks or `propre`
        qsizetype egal = -1; ///< position of the first "=", -1 for a line without a name
        QString propre;
        bool masquee = false; ///< a later line of the same name is the one read
        /// The hash of the name, made with the line: a document's text is read once, line after line,
        /// and indexing it afterwards would read every name again from memory.
        quint32 hachage = 0;

        /// `h`: HacherNom of the name (0 for a line without one).
        Ligne(QStringView lue, qsizetype e, quint32 h) : texte(lue), egal(e), hachage(h) {}
        Ligne(QString construite, qsizetype e, quint32 h)
            : texte(construite), egal(e), propre(std::move(construite)), hachage(h)
        {
        }

        QStringView Nom() const { return egal < 0 ? QStringView() : texte.left(egal); }
        QString Texte() const { return propre.isNull() ? texte.toString() : propre; }
    };

    QString nom;
    std::vector<Ligne> lignes;
    Index index;
    /// The line after the one last found: keys are mostly read in the order they are written, and
    /// the line of a name that no later line hides is the one its index gives.
    mutable std::atomic<size_t> suivante{0};

    int Chercher(QStringView cle) const
    {
        const size_t p = suivante.load(std::memory_order_relaxed);
        const int i = p < lignes.size() && !lignes[p].masquee && lignes[p].egal >= 0 && MemesNoms(lignes[p].Nom(), cle)
                          ? int(p)
                          : index.Chercher(cle, [this](int k) { return lignes[size_t(k)].Nom(); });
        if (i >= 0)
            suivante.store(size_t(i) + 1, std::memory_order_relaxed);
        return i;
    }
    /// The last line of the name whose hash is `h`, by the index alone: the lookup of a line to write.
    int ChercherParIndex(QStringView cle, quint32 h) const
    {
        return index.Chercher(cle, h, [this](int k) { return lignes[size_t(k)].Nom(); });
    }
    /// Appends a line whose name is new to the section, its name's hash being `h`.
    void AjouterNouvelle(Ligne ligne, quint32 h)
    {
        lignes.push_back(std::move(ligne));
        index.Placer(lignes.back().Nom(), h, int(lignes.size() - 1), [this](int p) { return lignes[size_t(p)].Nom(); });
    }
    void Ajouter(Ligne ligne)
    {
        lignes.push_back(std::move(ligne));
        Indexer(lignes.size() - 1);
    }
    void Indexer(size_t i)
    {
        if (lignes[i].egal < 0)
            return;
        const int cachee =
            index.Placer(lignes[i].Nom(), lignes[i].hachage, int(i), [this](int p) { return lignes[size_t(p)].Nom(); });
        if (cachee >= 0)
            lignes[size_t(cachee)].masquee = true;
    }
    /// The index of lines added without it, placed in their order (the last of a name wins).
    void IndexerTout()
    {
        index.Vider();
        index.Reserver(lignes.size());
        for (size_t i = 0; i < lignes.size(); ++i)
            Indexer(i);
    }
};

TDocumentIni::TDocumentIni() : FIndexSections(std::make_unique<Index>()), FBlocs(std::make_unique<Blocs>())
{
}

TDocumentIni::~TDocumentIni() = default;

TDocumentIni::Section* TDocumentIni::ChercherSection(QStringView nom) const
{
    const int i = FIndexSections->Chercher(nom, [this](int p) { return QStringView(FSections[size_t(p)]->nom); });
    return i < 0 ? nullptr : FSections[size_t(i)].get();
}

TDocumentIni::Section& TDocumentIni::SectionPourEcrire(const QString& nom)
{
    // Writers write key after key into one section: the last one found is tried first.
    if (FSectionEcrite && MemesNoms(FSectionEcrite->nom, nom))
        return *FSectionEcrite;
    if (Section* s = ChercherSection(nom))
        return *(FSectionEcrite = s);
    auto section = std::make_unique<Section>();
    section->nom = nom;
    FSections.push_back(std::move(section));
    FIndexSections->Placer(nom, int(FSections.size() - 1),
                           [this](int p) { return QStringView(FSections[size_t(p)]->nom); });
    return *(FSectionEcrite = FSections.back().get());
}

void TDocumentIni::ReconstruireIndexSections()
{
    FIndexSections->Vider();
    for (size_t i = 0; i < FSections.size(); ++i)
        FIndexSections->Placer(FSections[i]->nom, int(i),
                               [this](int p) { return QStringView(FSections[size_t(p)]->nom); });
}

QString TDocumentIni::LireValeur(const QString& section, const QString& nom, const QString& defaut) const
{
    QStringView valeur;
    return VueValeur(section, nom, valeur) ? valeur.toString() : defaut;
}

bool TDocumentIni::VueValeur(QStringView section, QStringView nom, QStringView& valeur) const
{
    return TLecteurSection(*this, section).Vue(nom, valeur);
}

TDocumentIni::TLecteurSection::TLecteurSection(const TDocumentIni& document, QStringView section)
    : FSection(document.ChercherSection(section))
{
}

bool TDocumentIni::TLecteurSection::Vue(QStringView nom, QStringView& valeur) const
{
    if (!FSection)
        return false;
    const int i = FSection->Chercher(nom);
    if (i < 0)
        return false;
    const Section::Ligne& l = FSection->lignes[size_t(i)];
    valeur = l.texte.mid(l.egal + 1);
    return true;
}

void TDocumentIni::EcrireValeur(const QString& section, const QString& nom, const QString& valeur)
{
    Section& s = SectionPourEcrire(section);
    const qsizetype taille = nom.size() + 1 + valeur.size();
    const quint32 h = HacherNom(nom); // once for the lookup and the placing
    const int i = s.ChercherParIndex(nom, h);
    if (i >= 0) {
        // Same name: the line owns its new text, so that rewriting a key never heaps up blocks; the
        // index entry stays valid.
        QString texte(taille, Qt::Uninitialized);
        FormerLigne(reinterpret_cast<char16_t*>(texte.data()), nom, valeur);
        s.lignes[size_t(i)] = Section::Ligne(std::move(texte), nom.size(), h);
    } else {
        s.AjouterNouvelle(Section::Ligne(FormerLigne(FBlocs->Place(taille), nom, valeur), nom.size(), h), h);
    }
}

bool TDocumentIni::ExisteValeur(const QString& section, const QString& nom) const
{
    const Section* s = ChercherSection(section);
    return s && s->Chercher(nom) >= 0;
}

bool TDocumentIni::ExisteSection(const QString& section) const
{
    const Section* s = ChercherSection(section);
    return s && !s->lignes.empty();
}

ArrayString TDocumentIni::LignesSection(const QString& section) const
{
    ArrayString lignes;
    if (const Section* s = ChercherSection(section)) {
        lignes.reserve(qsizetype(s->lignes.size()));
        for (const Section::Ligne& l : s->lignes)
            lignes.append(l.Texte());
    }
    return lignes;
}

qsizetype TDocumentIni::NombreLignesSection(const QString& section) const
{
    const Section* s = ChercherSection(section);
    return s ? qsizetype(s->lignes.size()) : 0;
}

void TDocumentIni::ReserverLignes(const QString& section, qsizetype nombre)
{
    if (Section* s = ChercherSection(section)) {
        s->lignes.reserve(s->lignes.size() + size_t(nombre));
        s->index.Reserver(s->lignes.size() + size_t(nombre));
    }
}

void TDocumentIni::SupprimerSection(const QString& section)
{
    FSectionEcrite = nullptr;
    const auto avant = FSections.size();
    std::erase_if(FSections, [&](const std::unique_ptr<Section>& s) { return MemesNoms(s->nom, section); });
    if (FSections.size() != avant)
        ReconstruireIndexSections();
}

void TDocumentIni::Vider()
{
    FSectionEcrite = nullptr;
    FBlocs->Vider();
    FSections.clear();
    FIndexSections->Vider();
    FTexte = QString();
}

ArrayString TDocumentIni::Sections() const
{
    ArrayString noms;
    for (const auto& s : FSections)
        noms.append(s->nom);
    return noms;
}

QString TDocumentIni::EnTexte() const
{
    const QLatin1String finLigne("\r\n");
    qsizetype taille = 0;
    for (const auto& s : FSections) {
        taille += s->nom.size() + 6;
        for (const Section::Ligne& l : s->lignes)
            taille += l.texte.size() + 2;
    }
    QString texte;
    texte.reserve(taille);
    for (const auto& s : FSections) {
        texte += QLatin1Char('[');
        texte += s->nom;
        texte += QLatin1Char(']');
        texte += finLigne;
        for (const Section::Ligne& l : s->lignes) {
            texte += l.texte;
            texte += finLigne;
        }
        texte += finLigne;
    }
    return texte;
}

void TDocumentIni::DepuisTexte(QStringView texte)
{
    DepuisTexte(texte.toString());
}

namespace
{
[[noreturn]] void ErreurLimite(const QString& detail)
{
    throw EErreurFichierEndommage(detail);
}
} // namespace

void TDocumentIni::DepuisTexte(QString source)
{
    try {
        Charger(std::move(source));
    } catch (...) {
        Vider();
        throw;
    }
}

void TDocumentIni::Charger(QString source)
{
    Vider();
    // The lines point into the text: it must own its characters and never change while kept.
    source.detach();
    FTexte = std::move(source);
    const QStringView texte(FTexte);
    Section* courante = nullptr;
    const qsizetype n = texte.size();
    const QChar* donnees = texte.data();
    qsizetype debut = 0;
    qsizetype lignesLues = 0;
    while (debut < n) {
        const qsizetype fin = ChercherCaractere(texte, debut, QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringView ligne = RognerTexte(texte.mid(debut, fin - debut));
        // Next line: CR LF, a lone CR or a lone LF each end one line.
        debut = fin + 1;
        if (fin < n && donnees[fin] == QLatin1Char('\r') && debut < n && donnees[debut] == QLatin1Char('\n'))
            ++debut;

        if (ligne.isEmpty() || ligne.front() == QLatin1Char(';'))
            continue;
        if (++lignesLues > LignesMaxDocument)
            ErreurLimite(QString::fromUtf16(u"le texte compte plus de %1 lignes").arg(LignesMaxDocument));
        if (ligne.size() > LongueurMaxLigne)
            ErreurLimite(QString::fromUtf16(u"une ligne dépasse %1 caractères").arg(LongueurMaxLigne));
        if (ligne.front() == QLatin1Char('[') && ligne.back() == QLatin1Char(']') && ligne.size() >= 2) {
            if (qsizetype(FSections.size()) >= SectionsMaxDocument)
                ErreurLimite(QString::fromUtf16(u"le texte compte plus de %1 sections").arg(SectionsMaxDocument));
            auto section = std::make_unique<Section>();
            section->nom = RognerTexte(ligne.mid(1, ligne.size() - 2)).toString();
            FSections.push_back(std::move(section));
            courante = FSections.back().get();
            FIndexSections->Placer(courante->nom, int(FSections.size() - 1),
                                   [this](int p) { return QStringView(FSections[size_t(p)]->nom); });
            continue;
        }
        if (!courante)
            continue;
        const qsizetype egal = ChercherCaractere(ligne, 0, QLatin1Char('='), QLatin1Char('='));
        if (egal == ligne.size()) {
            courante->lignes.emplace_back(ligne, -1, 0);
            continue;
        }
        const QStringView nom = RognerTexte(ligne.left(egal));
        const QStringView valeur = RognerTexte(ligne.mid(egal + 1));
        if (nom.size() == egal && valeur.size() == ligne.size() - egal - 1)
            courante->lignes.emplace_back(ligne, egal, HacherNom(nom)); // already in its stored form: kept in place
        else {
            QString texteLigne;
            texteLigne.reserve(nom.size() + 1 + valeur.size());
            texteLigne.append(nom).append(QLatin1Char('=')).append(valeur);
            courante->lignes.emplace_back(std::move(texteLigne), nom.size(), HacherNom(nom));
        }
    }
    // Each section's index made once its lines are known: one table of the right size.
    for (const auto& section : FSections)
        section->IndexerTout();
}
