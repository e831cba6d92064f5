#include "Textes.h"

namespace
{
constexpr QChar Guillemet = QLatin1Char('"');

void AjouterChamp(QString& resultat, const QString& champ, QChar separateur)
{
    if (champ.contains(separateur) || champ.contains(Guillemet)) {
        QString double_ = champ;
        double_.replace(Guillemet, QStringLiteral("\"\""));
        resultat += Guillemet + double_ + Guillemet;
    } else {
        resultat += champ;
    }
}
} // namespace

QString ConvertirTableauEnTexte(const ArrayString& tableau, QChar separateur)
{
    QString resultat;
    for (qsizetype i = 0; i < tableau.size(); ++i) {
        if (i > 0)
            resultat += separateur;
        AjouterChamp(resultat, tableau[i], separateur);
    }
    return resultat;
}

void ConvertirTexteEnTableau(const QString& texte, ArrayString& tableau, QChar separateur, QChar guillemet)
{
    tableau.clear();
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        QString champ;
        if (texte[i] == guillemet) {
            ++i;
            while (i < n) {
                if (texte[i] == guillemet) {
                    if (i + 1 < n && texte[i + 1] == guillemet) {
                        champ += guillemet;
                        i += 2;
                        continue;
                    }
                    ++i; // closing quote
                    break;
                }
                champ += texte[i++];
            }
        } else {
            const qsizetype debut = i;
            while (i < n && texte[i] != separateur)
                ++i;
            champ = texte.mid(debut, i - debut);
        }
        tableau.append(champ);
        if (i < n && texte[i] == separateur) {
            ++i;
            if (i == n)
                tableau.append(QString());
        }
    }
}

void AjouterElementTableau(const QString& texte, ArrayString& tableau)
{
    tableau.append(texte);
}
