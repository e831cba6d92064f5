#include "ExportEcritures.h"

#include "CodePage1252.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Messages.h"
#include "Textes.h"

#include <QSaveFile>

namespace
{
const QChar Separateur = QLatin1Char(';');

// One line of the entry before its layout places the fields.
struct TLigneEcriture
{
    QString Compte;
    QString Libelle;
    Currency Debit;
    Currency Credit;
    bool Crediteur = false; ///< a creditor line: its amount is the credit
    QString Initiales;      ///< the initials field of the generic layout
    QString Analytique;     ///< empty on closing lines
    QString Piece;          ///< the voucher field of the COALA layout: empty on closing lines
};

QString TexteMontant(Currency montant)
{
    return FormaterMontantMasque(QStringLiteral("0.00"), false, montant);
}

QString TexteDate()
{
    return FormaterDate(DateEcritureMois());
}

// "VRN - " + initials + " - " + month "mm/yyyy" + " - " + the line's own text.
QString Libelle(const QString& initiales, const QString& texte)
{
    const QString mois = FormaterDateMasque(QStringLiteral("mm/yyyy"), QDateTime(DateEcritureMois(), QTime(0, 0)));
    return QStringLiteral("VRN - ") + initiales + QStringLiteral(" - ") + mois + QStringLiteral(" - ") + texte;
}

TLigneEcriture LigneGroupe(const TGroupeEcriture& groupe)
{
    const StructEditionFrais& premiere = *groupe.Premiere;
    TLigneEcriture ligne;
    ligne.Compte = premiere.NoCompte;
    ligne.Libelle = Libelle(premiere.Initiales, LibelleDepenseEcriture(groupe));
    ligne.Debit = groupe.Somme;
    ligne.Initiales = premiere.Initiales;
    ligne.Analytique = premiere.Analytique;
    ligne.Piece = QString::number(premiere.Piece);
    return ligne;
}

// The VAT lines then the two creditor lines of an employee, each only when its amount is not zero.
QList<TLigneEcriture> LignesTotaux(const TTotauxSalarieEcriture& totaux)
{
    const QString& initiales = totaux.Premiere->Initiales;
    QList<TLigneEcriture> lignes;
    const auto ajouter = [&](const QString& compte, const QString& texte, Currency montant, bool crediteur) {
        if (montant == Currency())
            return;
        TLigneEcriture ligne;
        ligne.Compte = compte;
        ligne.Libelle = Libelle(initiales, texte);
        (crediteur ? ligne.Credit : ligne.Debit) = montant;
        ligne.Crediteur = crediteur;
        ligne.Initiales = initiales;
        lignes.append(ligne);
    };
    for (const StructTotalTVA& tva : totaux.TotauxTVA)
        ajouter(tva.NoCompteTVA, QStringLiteral("TVA"), tva.TotalTVA, false);
    ajouter(InfosTc.Depenses.NoCompteReglementCBPro, QString::fromUtf16(u"Créditeurs-Réglé CB Pro"), totaux.TotalCBPro,
            true);
    ajouter(InfosTc.Depenses.NoCompteSoldeARegler, QString::fromUtf16(u"Créditeurs-A Régler"), totaux.TotalARegler,
            true);
    return lignes;
}

QString FormeGenerique(const TLigneEcriture& l)
{
    return ConvertirTableauEnTexte({TexteDate(), QStringLiteral("OD"), l.Compte, l.Libelle, TexteMontant(l.Debit),
                                    TexteMontant(l.Credit), l.Initiales, l.Analytique},
                                   Separateur);
}

QString FormeCegid(const TLigneEcriture& l)
{
    return ConvertirTableauEnTexte({TexteDate(), QStringLiteral("OD"), l.Compte, QString(),
                                    l.Crediteur ? QStringLiteral("C") : QStringLiteral("D"),
                                    TexteMontant(l.Crediteur ? l.Credit : l.Debit), l.Libelle, l.Analytique},
                                   Separateur);
}

QString FormeCoala(const TLigneEcriture& l)
{
    return ConvertirTableauEnTexte({TexteDate(), QStringLiteral("OD"), l.Compte, l.Piece, l.Libelle,
                                    TexteMontant(l.Debit), TexteMontant(l.Credit), QStringLiteral("E"), l.Analytique},
                                   Separateur);
}

QStringList Former(const QList<TLigneEcriture>& lignes, QString (*forme)(const TLigneEcriture&))
{
    QStringList textes;
    for (const TLigneEcriture& ligne : lignes)
        textes.append(forme(ligne));
    return textes;
}
} // namespace

QString EcrireEcritureGenerique(const TGroupeEcriture& groupe)
{
    return FormeGenerique(LigneGroupe(groupe));
}

QStringList EcrireTotauxGenerique(const TTotauxSalarieEcriture& totaux)
{
    return Former(LignesTotaux(totaux), FormeGenerique);
}

QString EcrireEcritureCegid(const TGroupeEcriture& groupe)
{
    return FormeCegid(LigneGroupe(groupe));
}

QStringList EcrireTotauxCegid(const TTotauxSalarieEcriture& totaux)
{
    return Former(LignesTotaux(totaux), FormeCegid);
}

QString EcrireEcritureCoala(const TGroupeEcriture& groupe)
{
    return FormeCoala(LigneGroupe(groupe));
}

QStringList EcrireTotauxCoala(const TTotauxSalarieEcriture& totaux)
{
    return Former(LignesTotaux(totaux), FormeCoala);
}

QStringList LignesEcrituresComptables(int disposition)
{
    QString (*ecriture)(const TGroupeEcriture&) = nullptr;
    QStringList (*totaux)(const TTotauxSalarieEcriture&) = nullptr;
    switch (disposition) {
    case DispositionGenerique:
    case DispositionSage:
        ecriture = EcrireEcritureGenerique;
        totaux = EcrireTotauxGenerique;
        break;
    case DispositionCegid:
        ecriture = EcrireEcritureCegid;
        totaux = EcrireTotauxCegid;
        break;
    case DispositionCoala:
        ecriture = EcrireEcritureCoala;
        totaux = EcrireTotauxCoala;
        break;
    default:
        return {};
    }
    QStringList lignes;
    const ArrayStructEditionFrais triees = LignesEcritureMois();
    ParcourirEcriture(
        triees, true, [&](const TGroupeEcriture& groupe) { lignes.append(ecriture(groupe)); },
        [&](const TTotauxSalarieEcriture& salarie) { lignes.append(totaux(salarie)); });
    return lignes;
}

bool ExporterEcrituresComptables(const QString& nomFichier, int disposition)
{
    try {
        QString texte;
        for (const QString& ligne : LignesEcrituresComptables(disposition))
            texte += ligne + QStringLiteral("\r\n");
        const QByteArray octets = VersWindows1252(texte);
        QSaveFile fichier(nomFichier);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
            throw EErreurFichier(nomFichier, fichier.errorString());
        return true;
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
        return false;
    }
}
