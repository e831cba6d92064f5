/*
 * Builds three mileage scales from text formulas and turns a vehicle's type, power and yearly
 * distance into a rate per km. ChargerBaremeKm fills TabBaremeVoiture, TabBaremeMoto and
 * TabBaremeCyclomoteur through AjouterBaremeKm. CalculerTauxKm picks a row and a distance bracket
 * and passes them to CalculerTauxTranche, which reads the factor after "d x " and, for bracket 2,
 * the constant after " + ". Bracket 2 is worked out in 128-bit integers from the exact decimal
 * digits, so its rounding to thousandths has no floating error. The scales must be loaded before a
 * rate is asked; on empty tables every lookup gives 0.
 */
#include "BaremeKilometrique.h"

#include "Nombres.h"

#include <algorithm>
#include <optional>

namespace
{

// A plain decimal text "[-]digits[,digits]" held exactly as chiffres / 10^decimales.
struct DecimalExact
{
    // Signed digits with the comma dropped; Decimales counts the digits after it, leading zeros
    // included: "0,083" gives 83 and 3.
    qint64 Chiffres = 0;
    int Decimales = 0;
};

// Reads a plain decimal written with ","; a text of another form, or one too long to be held
// exactly in the computation below, gives nothing.
std::optional<DecimalExact> LireDecimalExact(const QString& texte)
{
    const QString t = texte.trimmed();
    qsizetype i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negatif = t[i] == QLatin1Char('-');
        ++i;
    }
    DecimalExact d;
    bool chiffreVu = false;
    bool separateurVu = false;
    // Leading zeros are not counted, so "000,5" has one significant digit; 18 of them keep
    // Chiffres below 10^18, inside qint64.
    int significatifs = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            chiffreVu = true;
            if (d.Chiffres != 0 || c != QLatin1Char('0'))
                ++significatifs;
            if (significatifs > 18)
                return std::nullopt;
            d.Chiffres = d.Chiffres * 10 + (c.unicode() - u'0');
            // At most 9 decimals, which keeps 10^Decimales and the products in CalculerTauxTranche
            // inside __int128.
            if (separateurVu && ++d.Decimales > 9)
                return std::nullopt;
        } else if (c == QLatin1Char(',') && !separateurVu) {
            separateurVu = true;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a comma alone has no digit and gives nothing.
    if (!chiffreVu)
        return std::nullopt;
    if (negatif)
        d.Chiffres = -d.Chiffres;
    return d;
}

__int128 PuissanceDix128(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// numerateur / denominateur (denominateur > 0) rounded to the nearest integer, ties to even.
__int128 DiviserArrondiPair(__int128 numerateur, __int128 denominateur)
{
    __int128 q = numerateur / denominateur;
    __int128 r = numerateur % denominateur;
    // C++ division truncates toward zero; this turns it into floor division so r lies in [0,
    // denominateur). For -7 / 2: q -3, r -1 become q -4, r 1.
    if (r < 0) { // floor division
        --q;
        r += denominateur;
    }
    const __int128 double_r = 2 * r;
    // Only an exact half goes to the even side: 5 / 2 gives q 2, r 1, which stays 2; 7 / 2 gives q
    // 3, which becomes 4.
    if (double_r > denominateur || (double_r == denominateur && q % 2 != 0))
        ++q;
    return q;
}

// The factor R of "d x R" in a formula: the text after "d x ", up to the first ")".
QString TexteFacteur(const QString& formule)
{
    // "(d x 0,242) + 818" leaves "0,242) + 818" after "d x ", which is cut to "0,242"; a formula
    // without "d x " gives an empty text.
    const qsizetype p = formule.indexOf(QLatin1String("d x "));
    if (p < 0)
        return QString();
    QString s = formule.mid(p + 4);
    const qsizetype fin = s.indexOf(QLatin1Char(')'));
    if (fin >= 0)
        s.truncate(fin);
    return s;
}

const StructBaremeKm* LigneBareme(const ArrayStructBaremeKm& bareme, qsizetype ligne)
{
    // An index out of range gives null, which CalculerTauxKm turns into rate 0.
    return ligne >= 0 && ligne < bareme.size() ? &bareme[ligne] : nullptr;
}

int Tranche(Integer nbKmAn, Integer limite1, Integer limite2)
{
    // With limits 5000 and 20000: 4999 km is bracket 1, 5000 is bracket 2 and 20000 is bracket 3.
    if (nbKmAn < limite1)
        return 1;
    return nbKmAn < limite2 ? 2 : 3;
}

} // namespace

void ChargerBaremeKm()
{
    // Clearing first keeps a second load from doubling the rows.
    TabBaremeVoiture.clear();
    TabBaremeMoto.clear();
    TabBaremeCyclomoteur.clear();

    struct Ligne
    {
        const char16_t* Puissance;
        const char16_t* Tranche1;
        const char16_t* Tranche2;
        const char16_t* Tranche3;
    };
    // Rows are appended in list order, so their indices are the ones CalculerTauxKm computes.
    const auto ajouter = [](ArrayStructBaremeKm& bareme, std::initializer_list<Ligne> lignes) {
        for (const Ligne& l : lignes)
            AjouterBaremeKm(bareme, QString::fromUtf16(l.Puissance), QString::fromUtf16(l.Tranche1),
                            QString::fromUtf16(l.Tranche2), QString::fromUtf16(l.Tranche3));
    };
    ajouter(TabBaremeVoiture, {
                                  {u"3 CV", u"d x 0,405", u"(d x 0,242) + 818", u"d x 0,283"},
                                  {u"4 CV", u"d x 0,487", u"(d x 0,274) + 1063", u"d x 0,327"},
                                  {u"5 CV", u"d x 0,536", u"(d x 0,3) + 1180", u"d x 0,359"},
                                  {u"6 CV", u"d x 0,561", u"(d x 0,316) + 1223", u"d x 0,377"},
                                  {u"7 CV", u"d x 0,587", u"(d x 0,332) + 1278", u"d x 0,396"},
                                  {u"8 CV", u"d x 0,619", u"(d x 0,352) + 1338", u"d x 0,419"},
                                  {u"9 CV", u"d x 0,635", u"(d x 0,368) + 1338", u"d x 0,435"},
                                  {u"10 CV", u"d x 0,668", u"(d x 0,391) + 1383", u"d x 0,46"},
                                  {u"11 CV", u"d x 0,681", u"(d x 0,41) + 1358", u"d x 0,478"},
                                  {u"12 CV", u"d x 0,717", u"(d x 0,426) + 1458", u"d x 0,499"},
                                  {u"13 CV et plus", u"d x 0,729", u"(d x 0,444) + 1423", u"d x 0,515"},
                              });
    ajouter(TabBaremeMoto, {
                               {u"1 ou 2 CV", u"d x 0,333", u"(d x 0,083) + 750", u"d x 0,208"},
                               {u"3, 4 ou 5 CV", u"d x 0,395", u"(d x 0,069) + 978", u"d x 0,232"},
                               {u"Plus de 5 CV", u"d x 0,511", u"(d x 0,067) + 1332", u"d x 0,289"},
                           });
    ajouter(TabBaremeCyclomoteur, {
                                      {u"Cyclomoteur", u"d x 0,266", u"(d x 0,063) + 406", u"d x 0,144"},
                                  });
}

Integer AjouterBaremeKm(ArrayStructBaremeKm& bareme, const QString& puissance, const QString& tranche1,
                        const QString& tranche2, const QString& tranche3)
{
    bareme.append(StructBaremeKm{puissance, tranche1, tranche2, tranche3});
    return static_cast<Integer>(bareme.size() - 1);
}

double CalculerTauxKm(SmallInt typeVehicule, bool moto, SmallInt nbCV, Integer nbKmAn)
{
    const StructBaremeKm* ligne = nullptr;
    int tranche = 1;
    if (typeVehicule == 0) {
        if (nbCV == -1)
            return 0.0;
        // "1 CV" to "3 CV" share the first row; a power past the table takes its last row.
        ligne = LigneBareme(TabBaremeVoiture, std::min<qsizetype>(std::max(0, nbCV - 2), TabBaremeVoiture.size() - 1));
        tranche = Tranche(nbKmAn, 5000, 20000);
    } else if (typeVehicule == 1 && moto) {
        if (nbCV == -1)
            return 0.0;
        // nbCV up to 1 gives row 0, 2 to 4 give row 1, and 5 or more give row 2.
        ligne = LigneBareme(TabBaremeMoto, nbCV <= 1 ? 0 : (nbCV <= 4 ? 1 : 2));
        tranche = Tranche(nbKmAn, 3000, 6000);
    } else if (typeVehicule == 1) {
        // Mopeds have a single row, whatever nbCV is.
        ligne = LigneBareme(TabBaremeCyclomoteur, 0);
        tranche = Tranche(nbKmAn, 2000, 5000);
    }
    // Any other typeVehicule leaves ligne null and gives 0.
    return ligne ? CalculerTauxTranche(*ligne, tranche, nbKmAn) : 0.0;
}

double CalculerTauxTranche(const StructBaremeKm& ligne, int tranche, Integer nbKmAn)
{
    QString formule; // a bracket outside 1..3 has no formula, so its factor is 0
    if (tranche == 1)
        formule = ligne.Tranche1;
    else if (tranche == 2)
        formule = ligne.Tranche2;
    else if (tranche == 3)
        formule = ligne.Tranche3;
    const QString texteR = TexteFacteur(formule);
    // Brackets 1 and 3 are "d x R" alone, so the rate is R as read.
    if (tranche != 2)
        return static_cast<double>(ConvertirTexteEnReel(texteR, 0.0L));

    // No distance would make C / N a division by zero.
    if (nbKmAn == 0)
        return 0.0;
    const qsizetype plus = formule.indexOf(QLatin1String(" + "));
    // Without " + " the constant stays the default Currency.
    const Currency c = plus >= 0 ? ConvertirTexteEnMontant(formule.mid(plus + 3), Currency()) : Currency();

    // An empty factor counts as 0 digits with 0 decimals.
    const std::optional<DecimalExact> r = texteR.isEmpty() ? DecimalExact{} : LireDecimalExact(texteR);
    if (!r) {
        // A factor that is no plain decimal: read it as the number text routines do.
        const long double reel = ConvertirTexteEnReel(texteR, 0.0L);
        return static_cast<double>(ArrondirNombre(reel + c.EnReel() / nbKmAn, 3));
    }
    // R + C / N = (R.chiffres x 10^4 x N + C.dixMilliemes x 10^k) / (10^(k+4) x N), in thousandths.
    const __int128 puissanceR = PuissanceDix128(r->Decimales);
    // For "(d x 0,242) + 818" and N = 10000, R is 242 with k 3, and the fraction equals 0,242 +
    // 0,0818 = 0,3238.
    __int128 numerateur = static_cast<__int128>(r->Chiffres) * Currency::Echelle * nbKmAn +
                          static_cast<__int128>(c.DixMilliemes()) * puissanceR;
    __int128 denominateur = puissanceR * Currency::Echelle * nbKmAn;
    // A negative nbKmAn makes the denominator negative; flipping both signs keeps
    // DiviserArrondiPair's denominator positive.
    if (denominateur < 0) {
        numerateur = -numerateur;
        denominateur = -denominateur;
    }
    // Scaling by 1000 first makes the rounding fall on thousandths: 0,3238 gives 323,8, which
    // rounds to 324, so the rate is 0,324.
    const __int128 milliemes = DiviserArrondiPair(numerateur * 1000, denominateur);
    return static_cast<double>(milliemes) / 1000.0;
}
