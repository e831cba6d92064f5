#include "ExportEcritures.h"

#include "CodePage1252.h"
#include "EcritureFichier.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Messages.h"
#include "Textes.h"

namespace
{
const QChar Separateur = QLatin1Char(';');

// One line of the entry before its layout places the fields.
struct TLigneEcriture
{
    QString Date; ///< D of the row that dates the line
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

// D and M of the row that dates a line: the last day of the row's month ("dd/mm/yyyy") and the
// row's month ("mm/yyyy"), both with the regional date separator.
struct TDateEcriture
{
    QString Jour;
    QString Mois;
};

// The row named in a message: its expense and amount, then its voucher and its employee.
QString DecrireLigne(const StructEditionFrais& ligne)
{
    QStringList precisions;
    if (ligne.Piece > 0)
        precisions << QString::fromUtf16(u"pièce n° ") + QString::number(ligne.Piece);
    if (!ligne.Initiales.isEmpty())
        precisions << QString::fromUtf16(u"salarié ") + ligne.Initiales;
    QString texte = QStringLiteral("\"") + ligne.Depense + QStringLiteral("\" de ") +
                    FormaterMontantUniteCentimes(false, ligne.TTC);
    if (!precisions.isEmpty())
        texte += QStringLiteral(" (") + precisions.join(QStringLiteral(", ")) + QLatin1Char(')');
    return texte;
}

// Stored dates are day, month, year whatever the regional settings; only the row that dates a line
// is read, so a later row's date never stops the export.
TDateEcriture DateEcriture(const StructEditionFrais& ligne)
{
    QDate date;
    if (!AnalyserDateJourMoisAnnee(ligne.Date, date))
        throw EErreurConversion(
            QString::fromUtf16(u"L'écriture comptable n'a pas été générée : la ligne %1 n'a pas une date valide : "
                               u"\"%2\". Vérifiez !")
                .arg(DecrireLigne(ligne), ligne.Date));
    const QDateTime moment(date, QTime(0, 0));
    return {FormaterDate(date.addDays(date.daysInMonth() - date.day())),
            FormaterDateMasque(QStringLiteral("mm/yyyy"), moment)};
}

// "VRN - " + initials + " - " + M + " - " + the line's own text.
QString Libelle(const QString& initiales, const TDateEcriture& date, const QString& texte)
{
    return QStringLiteral("VRN - ") + initiales + QStringLiteral(" - ") + date.Mois + QStringLiteral(" - ") + texte;
}

TLigneEcriture LigneGroupe(const TGroupeEcriture& groupe)
{
    const StructEditionFrais& premiere = *groupe.Premiere;
    const TDateEcriture date = DateEcriture(premiere);
    TLigneEcriture ligne;
    ligne.Date = date.Jour;
    ligne.Compte = premiere.NoCompte;
    ligne.Libelle = Libelle(premiere.Initiales, date, LibelleDepenseEcriture(groupe));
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
    const TDateEcriture date = DateEcriture(*totaux.Premiere);
    QList<TLigneEcriture> lignes;
    const auto ajouter = [&](const QString& compte, const QString& texte, Currency montant, bool crediteur) {
        if (montant == Currency())
            return;
        TLigneEcriture ligne;
        ligne.Date = date.Jour;
        ligne.Compte = compte;
        ligne.Libelle = Libelle(initiales, date, texte);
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
    return ConvertirTableauEnTexte({l.Date, QStringLiteral("OD"), l.Compte, l.Libelle, TexteMontant(l.Debit),
                                    TexteMontant(l.Credit), l.Initiales, l.Analytique},
                                   Separateur);
}

QString FormeCegid(const TLigneEcriture& l)
{
    return ConvertirTableauEnTexte({l.Date, QStringLiteral("OD"), l.Compte, QString(),
                                    l.Crediteur ? QStringLiteral("C") : QStringLiteral("D"),
                                    TexteMontant(l.Crediteur ? l.Credit : l.Debit), l.Libelle, l.Analytique},
                                   Separateur);
}

QString FormeCoala(const TLigneEcriture& l)
{
    return ConvertirTableauEnTexte({l.Date, QStringLiteral("OD"), l.Compte, l.Piece, l.Libelle, TexteMontant(l.Debit),
                                    TexteMontant(l.Credit), QStringLiteral("E"), l.Analytique},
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
    QByteArray octets;
    try {
        QString texte;
        for (const QString& ligne : LignesEcrituresComptables(disposition))
            texte += ligne + QStringLiteral("\r\n");
        octets = VersWindows1252(texte);
    } catch (const EErreurConversion& e) {
        AfficherAttention(e.Message());
        return false;
    } catch (const EErreur& e) {
        AfficherErreur(e.Message());
        return false;
    }
    QString message;
    if (!EcrireFichierSur(nomFichier, octets, message)) {
        AfficherErreur(message);
        return false;
    }
    return true;
}
