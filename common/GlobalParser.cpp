/*
 * Evaluates arithmetic formulas typed as text to a long double by recursive descent. Exec cleans
 * and upper-cases the text and appends an end marker. EvaluerExpression adds and subtracts terms,
 * EvaluerTerme applies *, / and ^ left to right, and EvaluerFacteur reads a parenthesis, a number,
 * a built-in constant, a user constant, variable or function, or a built-in function. All of them
 * share the text being read (FParseText), a 1-based position in it (FCurPos), the nesting depth
 * and the sign before the current term; user function arguments are read by the same methods on a
 * swapped-in text. Syntax faults raise EPersoParserError and floating-point failures raise
 * EErreurCalcul.
 */
#include "GlobalParser.h"

#include "Nombres.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace
{
// Messages of the parser errors that have one; the other parser errors carry an empty message.
const QString ErreurSyntaxe = QStringLiteral("Erreur de syntaxe");
const QString DivisionParZero = QStringLiteral("Division par zéro");
const QString OperationIncorrecte = QStringLiteral("Opération incorrecte");

// End marker appended to every text read, so that looking one character past a name or number
// stays within the text and ends every scan.
constexpr char16_t Fin = u'\0';

// Tried in this order: a name matches only when "(" follows it.
constexpr std::array<const char16_t*, 18> FonctionsInternes = {
    u"ARCTAN", u"COS", u"SIN",  u"TAN",   u"ABS",   u"EXP",    u"LN",     u"LOG",  u"SQRT",
    u"SQR",    u"INT", u"FRAC", u"TRUNC", u"ROUND", u"ARCSIN", u"ARCCOS", u"SIGN", u"NOT",
};

// 2^63: the first magnitude outside the signed 64-bit range.
constexpr long double Deux63 = 9223372036854775808.0L;

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EstSeparateur(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool EstSigne(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Only ASCII letters and "_" can start a name; accented letters cannot.
bool EstLettreNom(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool EstChiffreHexa(QChar c)
{
    return EstChiffre(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// Characters that end an expression: evaluation stops there and the rest of the text is ignored.
bool EstFinExpression(QChar c)
{
    return c == Fin || QStringView(u"),<=>").contains(c);
}

// What may follow a number or a built-in constant: an operator, a blank, or an expression end, so that
// "2+3=4" stops at "=" as it does after a parenthesis.
bool EstFinNombre(QChar c)
{
    // Codes below 33 cover the blank, the control characters and the end marker.
    return c.unicode() < 33 || QStringView(u"*+-/^").contains(c) || EstFinExpression(c);
}

// Only a to z are upper-cased, in the formula and in the names compared with it.
QChar MajusculeAscii(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - u'a' + u'A') : c;
}

// Key under which names are sorted and compared: "Taux" and "TAUX" give the same key and so name
// one entry.
QString CleNom(const QString& nom)
{
    QString cle = nom;
    for (QChar& c : cle)
        c = MajusculeAscii(c);
    return cle;
}

// Binary search in a list kept sorted by the CleNom of its names; returns the entry when `trouve`
// is set, otherwise the place where the name must go to keep the order.
template <typename T>
typename std::vector<T>::iterator ChercherNom(std::vector<T>& liste, const QString& nom, bool& trouve)
{
    const QString cle = CleNom(nom);
    const auto it = std::lower_bound(liste.begin(), liste.end(), cle,
                                     [](const T& e, const QString& c) { return CleNom(e.Nom) < c; });
    trouve = it != liste.end() && CleNom(it->Nom) == cle;
    return it;
}

// Only the first character is checked: it must exist and be a letter or "_".
void VerifierNom(const QString& nom)
{
    if (nom.isEmpty() || !EstLettreNom(nom.front()))
        throw EPersoParserError(ErreurSyntaxe);
}

// Adds or updates the entry `nom`; the first spelling of a name is kept.
template <typename T, typename F> void AjouterNom(std::vector<T>& liste, const QString& nom, F&& remplir)
{
    VerifierNom(nom);
    bool trouve = false;
    auto it = ChercherNom(liste, nom, trouve);
    // Inserting at the search position keeps the list sorted for the next binary search.
    if (!trouve) {
        it = liste.insert(it, T{});
        it->Nom = nom;
    }
    remplir(*it);
}

template <typename T> void SupprimerNom(std::vector<T>& liste, const QString& nom)
{
    bool trouve = false;
    const auto it = ChercherNom(liste, nom, trouve);
    // An unknown name is ignored.
    if (trouve)
        liste.erase(it);
}

long double VerifierResultat(long double r)
{
    // A NaN is reported as an invalid operation and an infinity as an overflow, both as
    // EErreurCalcul; a finite value is returned unchanged.
    if (std::isnan(r))
        throw EErreurCalcul(EErreurCalcul::TNature::OperationIncorrecte);
    if (std::isinf(r))
        throw EErreurCalcul(EErreurCalcul::TNature::Debordement);
    return r;
}

long double Puissance(long double x, long double y)
{
    // Whole exponents within 32 bits take the multiplication path, which also accepts a negative
    // base: (-2)^3 gives -8, where the branch below refuses x < 0.
    if (std::fabs(y) <= 2147483647.0L && y == std::nearbyint(y)) {
        // Repeated squaring, the result inverted for a negative power.
        auto n = static_cast<quint32>(std::fabs(y));
        long double r = 1;
        long double carre = x;
        // For 3^5, n is 101 in binary: r takes 3, carre becomes 9 then 81, and the last bit gives
        // r = 3*81 = 243.
        while (n != 0) {
            if (n & 1)
                r *= carre;
            n >>= 1;
            // The square is skipped after the last bit, since no bit uses it.
            if (n != 0)
                carre *= carre;
        }
        // An overflow of the positive power is reported before any inversion; 0^-2 reaches r = 0
        // and is a division by zero.
        VerifierResultat(r);
        if (y < 0) {
            if (r == 0)
                throw EErreurCalcul(EErreurCalcul::TNature::DivisionParZero);
            r = VerifierResultat(1 / r);
        }
        return r;
    }
    // Fractional exponent: a zero base gives 0 for a positive power and a division by zero for a
    // negative one; a negative base has no real result and is an invalid operation.
    if (x == 0) {
        if (y < 0)
            throw EErreurCalcul(EErreurCalcul::TNature::DivisionParZero);
        return 0;
    }
    if (x < 0)
        throw EErreurCalcul(EErreurCalcul::TNature::OperationIncorrecte);
    // 2^(y log2 x), with one rounding instead of two.
    return VerifierResultat(std::pow(x, y));
}

// Truncation towards zero through a 64-bit integer, as the integer functions compute.
qint64 Tronquer64(long double x)
{
    // Written as a negated inside test, so that a NaN, which fails every comparison, is refused as
    // well.
    if (!(x > -Deux63 - 1 && x < Deux63))
        throw EErreurCalcul(EErreurCalcul::TNature::OperationIncorrecte);
    return static_cast<qint64>(x);
}

// Built-in function `numero` of x. Throws EPersoParserError for the failures that have a message of
// their own; every other failure is an EErreur or a result that is not finite.
long double CalculerFonctionInterne(size_t numero, long double x)
{
    // Numbers follow the order of FonctionsInternes, from 0 ARCTAN to 17 NOT.
    switch (numero) {
    case 0:
        return std::atan(x);
    case 1:
        return std::cos(x);
    case 2:
        return std::sin(x);
    case 3: {
        const long double c = std::cos(x);
        // TAN is sin/cos, refused with the division-by-zero message when the cosine is exactly 0.
        if (c == 0)
            throw EPersoParserError(DivisionParZero);
        return std::sin(x) / c;
    }
    case 4:
        return std::fabs(x);
    case 5:
        return std::exp(x);
    case 6:
        // LN and LOG refuse 0 and below with an empty message; the negated test also refuses a
        // NaN.
        if (!(x > 0))
            throw EPersoParserError(QString());
        return std::log(x);
    case 7:
        if (!(x > 0))
            throw EPersoParserError(QString());
        return std::log(x) / std::log(10.0L); // exact for the powers of ten, where log10 is not
    case 8:
        if (x < 0)
            throw EPersoParserError(QString());
        return std::sqrt(x);
    case 9:
        // SQR is the square, not the root: SQR(3) gives 9.
        return x * x;
    case 10:
    // INT and ROUND both go through ArrondirEntier64.
    case 13:
        return static_cast<long double>(ArrondirEntier64(x));
    case 11:
        // FRAC keeps the sign: FRAC(-2.75) gives -0.75.
        return x - std::trunc(x);
    case 12:
        return static_cast<long double>(Tronquer64(x));
    case 14:
        // asin and acos give pi/2 at 1 as the quotient form does, and -pi/2 and pi at -1 where it
        // would divide by zero; beyond 1 they give a NaN.
        return std::asin(x);
    case 15:
        return std::acos(x);
    case 16:
        // SIGN gives 1 or -1, and returns 0 or a NaN as it is.
        return x > 0 ? 1 : x < 0 ? -1 : x;
    case 17:
        // NOT is the bitwise complement of the truncated value: NOT(5) gives -6.
        return static_cast<long double>(~Tronquer64(x));
    default:
        // Not reached from LireFonctionInterne, which passes only numbers below 18.
        throw EErreurCalcul(EErreurCalcul::TNature::OperationIncorrecte);
    }
}

// The collected number text, with "." as decimal separator, is [sign] digits [. [digits]] or
// [sign] . digits, then an optional E [sign] digits.
bool EstNombreValide(const std::string& t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    size_t chiffres = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++chiffres;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++chiffres;
    }
    // At least one mantissa digit is needed, before or after the point: "+" alone fails.
    if (chiffres == 0)
        return false;
    if (i < t.size() && t[i] == 'E') {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exposant = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++exposant;
        // "1E" and "1E-" fail: an exponent needs a digit.
        if (exposant == 0)
            return false;
    }
    // Any character left over, such as the second point of "1.2.3", makes the text invalid.
    return i == t.size();
}
} // namespace

// Every nature other than overflow and division by zero gets the invalid-operation message.
EErreurCalcul::EErreurCalcul(TNature nature)
    : EErreur(nature == TNature::Debordement       ? QStringLiteral("Débordement de capacité en virgule flottante")
              : nature == TNature::DivisionParZero ? QStringLiteral("Division par zéro en virgule flottante")
                                                   : QStringLiteral("Opération en virgule flottante incorrecte")),
      FNature(nature)
{
}

// Bounds the nesting of expressions, so that a deep formula is refused instead of exhausting the stack.
class TPersoParser::TGardeProfondeur
{
public:
    explicit TGardeProfondeur(TPersoParser& parser) : FParser(parser)
    {
        // The check comes before the increment, so a refused level leaves the count unchanged; the
        // destructor undoes each accepted level, also when an exception unwinds through it.
        if (FParser.FProfondeur > ProfondeurMaximale)
            LeverErreurParser(ErreurSyntaxe);
        ++FParser.FProfondeur;
    }
    ~TGardeProfondeur() { --FParser.FProfondeur; }
    TGardeProfondeur(const TGardeProfondeur&) = delete;
    TGardeProfondeur& operator=(const TGardeProfondeur&) = delete;

private:
    TPersoParser& FParser;
};

// Reads another text (a user function's argument) and puts the formula and its position back after.
class TPersoParser::TGardeTexte
{
public:
    // The argument gets its own end marker and starts at position 1; the formula and its position
    // are kept here and restored by the destructor, also when the argument throws.
    TGardeTexte(TPersoParser& parser, const QString& texte)
        : FParser(parser), FTexte(std::exchange(parser.FParseText, texte + QChar(Fin))),
          FPos(std::exchange(parser.FCurPos, 1))
    {
    }
    ~TGardeTexte()
    {
        FParser.FParseText = std::move(FTexte);
        FParser.FCurPos = FPos;
    }
    TGardeTexte(const TGardeTexte&) = delete;
    TGardeTexte& operator=(const TGardeTexte&) = delete;

private:
    TPersoParser& FParser;
    QString FTexte;
    qsizetype FPos;
};

long double TPersoParser::Exec(const QString& AFormula)
{
    // The text is rebuilt on each call; two more characters are reserved for the end marker and a
    // leading "0".
    FParseText.clear();
    FParseText.reserve(AFormula.size() + 2);
    qsizetype parentheses = 0;
    for (QChar c : AFormula) {
        // Control characters are dropped; blanks and every other character are kept.
        if (c.unicode() < 32)
            continue;
        // Upper-casing here lets names, built-ins and the exponent "E" be compared in capitals
        // only; quoted texts later given to user functions are upper-cased too.
        c = MajusculeAscii(c);
        if (c == QLatin1Char('('))
            ++parentheses;
        else if (c == QLatin1Char(')'))
            --parentheses;
        FParseText += c;
    }
    // Only the difference of the counts is checked: unbalanced parentheses fail here with an empty
    // message, while a wrong order such as ")(" fails later as a syntax error.
    if (parentheses != 0)
        LeverErreurParser(QString());
    FCurPos = 1;
    FProfondeur = 0;
    FParseText += QChar(Fin);
    // A leading sign becomes a subtraction from 0 and so applies to the whole first term: "-2^2"
    // is read as 0-2^2 and gives -4, not the 4 that the signed number literal "-2" would give.
    if (EstSigne(FParseText.front()))
        FParseText.prepend(QLatin1Char('0'));
    // Only the final value's finiteness is checked here; where the expression stopped is not.
    return VerifierResultat(EvaluerExpression());
}

void TPersoParser::AddConstant(const QString& Name, long double Value)
{
    // An existing name, whatever its case, only gets the new value.
    AjouterNom(FUserConstList, Name, [&](TConstante& e) { e.Valeur = Value; });
}

void TPersoParser::AddVariable(const QString& Name, qint32 Index)
{
    AjouterNom(FUserVarList, Name, [&](TVariable& e) { e.Index = Index; });
}

void TPersoParser::AddFunction(const QString& Name, TFonctionParser Proc, qint32 ParamCountMin, qint32 ParamCountMax)
{
    // An empty Proc removes the name instead of storing a function that could not be called.
    if (!Proc) {
        DeleteFunction(Name);
        return;
    }
    AjouterNom(FUserFuncList, Name, [&](TFonction& e) {
        e.Proc = std::move(Proc);
        e.ParamCountMin = ParamCountMin;
        e.ParamCountMax = ParamCountMax;
    });
}

void TPersoParser::DeleteConstant(const QString& Name)
{
    SupprimerNom(FUserConstList, Name);
}

void TPersoParser::DeleteVariable(const QString& Name)
{
    SupprimerNom(FUserVarList, Name);
}

void TPersoParser::DeleteFunction(const QString& Name)
{
    SupprimerNom(FUserFuncList, Name);
}

// This definition gives 0 for every index; LireVariable reads each variable through this method.
long double TPersoParser::GetCalcVariable(qint32)
{
    return 0;
}

long double TPersoParser::EvaluerExpression()
{
    // Each nesting level, whether from parentheses, built-in functions or user function arguments,
    // passes through here and counts against the depth limit.
    const TGardeProfondeur garde(*this);
    long double valeur = EvaluerTerme();
    for (;;) {
        const QChar c = CaractereCourant();
        if (c == QLatin1Char('+')) {
            AvancerPosition();
            valeur = VerifierResultat(valeur + EvaluerTerme());
        } else if (c == QLatin1Char('-')) {
            AvancerPosition();
            valeur = VerifierResultat(valeur - EvaluerTerme());
        } else {
            break;
        }
    }
    // The expression must stop on a character that can end it: in "(2)3" it stops at "3", which is
    // a syntax error.
    if (!EstFinExpression(CaractereCourant()))
        LeverErreurParser(ErreurSyntaxe);
    return valeur;
}

long double TPersoParser::EvaluerTerme()
{
    // The character just before the term, or "+" at the very start: for "5-F(2)" it is "-".
    // FCurPos is 1-based, so FCurPos - 2 indexes that previous character.
    FCurSign = FCurPos == 1 ? QLatin1Char('+') : FParseText.at(FCurPos - 2);
    long double valeur = EvaluerFacteur();
    // *, / and ^ share one level and apply left to right: "2*3^2" is (2*3)^2 = 36.
    for (;;) {
        const QChar c = CaractereCourant();
        if (c == QLatin1Char('*')) {
            AvancerPosition();
            valeur = VerifierResultat(valeur * EvaluerFacteur());
        } else if (c == QLatin1Char('/')) {
            AvancerPosition();
            const long double diviseur = EvaluerFacteur();
            // An exact zero divisor and an infinite quotient are both reported as a division by
            // zero.
            if (diviseur == 0)
                LeverErreurParser(DivisionParZero);
            valeur /= diviseur;
            if (!std::isfinite(valeur))
                LeverErreurParser(DivisionParZero);
        } else if (c == QLatin1Char('^')) {
            AvancerPosition();
            valeur = Puissance(valeur, EvaluerFacteur());
        } else {
            return valeur;
        }
    }
}

long double TPersoParser::EvaluerFacteur()
{
    long double valeur = 0;
    // A parenthesis holds a full expression and must be closed where that expression stops;
    // otherwise the error has an empty message.
    if (CaractereCourant() == QLatin1Char('(')) {
        AvancerPosition();
        valeur = EvaluerExpression();
        if (CaractereCourant() != QLatin1Char(')'))
            LeverErreurParser(QString());
        AvancerPosition();
        return valeur;
    }
    // Readers are tried in this order, and each leaves the position unchanged when it fails. A
    // user function named like a built-in one is therefore found first, and a lone "E" or "PI" is
    // the built-in constant before any user constant.
    if (LireNombre(valeur) || LireConstanteInterne(valeur) || LireConstante(valeur) || LireVariable(valeur) ||
        LireFonction(valeur) || LireFonctionInterne(valeur))
        return valeur;
    LeverErreurParser(ErreurSyntaxe);
}

bool TPersoParser::LireNombre(long double& valeur)
{
    const qsizetype debut = FCurPos;
    QChar c = CaractereCourant();
    // "$" starts a hexadecimal integer of one to eight digits, read as 32 bits: $FF gives 255.
    if (c == QLatin1Char('$')) {
        AvancerPosition();
        while (EstChiffreHexa(CaractereCourant()))
            AvancerPosition();
        // The digits run from just after "$" (0-based index debut) up to the character before the
        // current one.
        const QStringView chiffres = QStringView(FParseText).mid(debut, FCurPos - debut - 1);
        if (chiffres.size() >= 1 && chiffres.size() <= 8 && EstFinNombre(CaractereCourant())) {
            valeur = static_cast<qint32>(chiffres.toUInt(nullptr, 16)); // two's complement: $FFFFFFFF is -1
            return true;
        }
        // Back to the "$": every other reader refuses it, which ends in a syntax error.
        FCurPos = debut;
        return false;
    }
    // A number starts with a digit, a sign or a separator; a sign is read only as part of a
    // number, as after "*" in "2*-3".
    if (!EstChiffre(c) && !EstSigne(c) && !EstSeparateur(c))
        return false;
    // Both "," and "." are the decimal separator: the text is collected with ".", whatever the locale.
    std::string texte;
    // A leading separator gets a "0" before it: ",5" is collected as "0.5" and "-,5" as "-0.5".
    if (EstSeparateur(c)) {
        texte = "0";
    } else if (EstSigne(c)) {
        texte += char(c.unicode());
        AvancerPosition();
        if (EstSeparateur(CaractereCourant()))
            texte += '0';
    }
    bool exposant = false;
    for (c = CaractereCourant();; c = CaractereCourant()) {
        if (EstChiffre(c)) {
            texte += char(c.unicode());
        } else if (EstSeparateur(c)) {
            texte += '.';
        } else if (c == QLatin1Char('E')) {
            // "1.E5" becomes "1.0E5". After "E", a sign is kept and the loop's advance passes it;
            // a digit is left for the next turn, since the position is already past "E".
            if (!texte.empty() && texte.back() == '.')
                texte += '0';
            texte += 'E';
            exposant = true;
            AvancerPosition();
            if (EstSigne(CaractereCourant()))
                texte += char(CaractereCourant().unicode());
            else
                continue;
        } else {
            break;
        }
        AvancerPosition();
    }
    // A final point gets a "0": "5." becomes "5.0", and a lone "." is read as 0.
    if (!exposant && !texte.empty() && texte.back() == '.')
        texte += '0';
    // Both checks fall back to the start: "1E" at the end is no number, nor is "2X".
    if (!EstFinNombre(CaractereCourant()) || !EstNombreValide(texte)) {
        FCurPos = debut;
        return false;
    }
    // A valid text that does not convert is beyond the extended range; below it, the value is 0.
    if (!AnalyserReel(QString::fromLatin1(texte.data(), qsizetype(texte.size())), QLatin1Char('.'), valeur))
        throw EErreurCalcul(EErreurCalcul::TNature::Debordement);
    return true;
}

bool TPersoParser::LireConstanteInterne(long double& valeur)
{
    const auto lire = [&](QStringView nom, long double v) {
        // A built-in constant must be followed by a character that can follow a number, so "PIX"
        // and "EXP(" are not read as PI or E.
        if (!QStringView(FParseText).mid(FCurPos - 1).startsWith(nom) ||
            !EstFinNombre(FParseText.at(FCurPos - 1 + nom.size())))
            return false;
        AvancerPosition(int(nom.size()));
        valeur = v;
        return true;
    };
    return lire(u"E", std::numbers::e_v<long double>) || lire(u"PI", std::numbers::pi_v<long double>);
}

bool TPersoParser::NomEnPosition(const QString& nom) const
{
    // The end marker is never part of a name.
    const QStringView texte = QStringView(FParseText).mid(FCurPos - 1);
    // Only the start of the text is compared: a name matches when the text begins with it,
    // whatever follows.
    return texte.size() > nom.size() && CleNom(nom) == texte.left(nom.size());
}

template <typename T> const T* TPersoParser::LireNom(const std::vector<T>& liste, bool parenthese)
{
    if (!EstLettreNom(CaractereCourant()))
        return nullptr;
    // The first entry in the list's sorted order whose name starts here is taken; for functions
    // the "(" must follow at once and is passed over too.
    for (const T& e : liste)
        if (NomEnPosition(e.Nom) && (!parenthese || FParseText.at(FCurPos - 1 + e.Nom.size()) == QLatin1Char('('))) {
            AvancerPosition(int(e.Nom.size()) + (parenthese ? 1 : 0));
            return &e;
        }
    return nullptr;
}

bool TPersoParser::LireConstante(long double& valeur)
{
    const TConstante* e = LireNom(FUserConstList, false);
    if (!e)
        return false;
    valeur = e->Valeur;
    return true;
}

bool TPersoParser::LireVariable(long double& valeur)
{
    const TVariable* e = LireNom(FUserVarList, false);
    if (!e)
        return false;
    valeur = GetCalcVariable(e->Index);
    return true;
}

bool TPersoParser::LireFonction(long double& valeur)
{
    const TFonction* e = LireNom(FUserFuncList, true);
    if (!e)
        return false;
    valeur = AppelerFonction(TFonction(*e)); // a copy: the function may change the list it was found in
    return true;
}

long double TPersoParser::AppelerFonction(const TFonction& fonction)
{
    // Slot 0 holds, as text, the sign before the term; slots 1 to ParamCountMax receive the
    // arguments, and the slots of missing or empty arguments keep their default value.
    std::vector<TValeurParametre> parametres(size_t(std::max(fonction.ParamCountMax, 0)) + 1);
    parametres[0] = QString(FCurSign);
    // The arguments up to the matching ")": separated by "," or ";" at the first level; a quoted text
    // is one argument whatever it holds.
    QStringList arguments;
    QString argument;
    int niveau = 0;
    QChar guillemet;
    bool vide = true;
    // Scanning starts just after "(" and stops at the ")" that closes it, or at the end marker
    // when none does.
    for (QChar c = CaractereCourant(); c != Fin; AvancerPosition(), c = CaractereCourant()) {
        if (!guillemet.isNull()) {
            if (c == guillemet)
                guillemet = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            guillemet = c;
        } else if (c == QLatin1Char('(')) {
            ++niveau;
        } else if (c == QLatin1Char(')')) {
            // Only a ")" at level 0 closes the call, and it is not added to the last argument.
            if (niveau-- == 0)
                break;
        } else if (niveau == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            arguments += argument;
            argument.clear();
            vide = false;
            // The separator is not kept; the loop's advance still passes it.
            continue;
        }
        argument += c;
        vide = false;
    }
    if (CaractereCourant() != QLatin1Char(')'))
        LeverErreurParser(QString());
    // "F()" gives no argument, "F(,)" two empty ones and "F(1)" one.
    if (!vide)
        arguments += argument;
    // With ParamCountMin 1 and ParamCountMax 2, "F(1;2;3)" fails the maximum check; that check
    // also keeps every argument within the slots allocated above.
    if (arguments.size() < fonction.ParamCountMin)
        LeverErreurParser(QStringLiteral("La fonction \"%1\" doit avoir %2 paramètre(s) au minimum !")
                              .arg(fonction.Nom)
                              .arg(fonction.ParamCountMin));
    if (arguments.size() > fonction.ParamCountMax)
        LeverErreurParser(QStringLiteral("La fonction \"%1\" doit avoir %2 paramètre(s) au maximum !")
                              .arg(fonction.Nom)
                              .arg(fonction.ParamCountMax));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        TValeurParametre& p = parametres[size_t(i) + 1];
        if (a.isEmpty())
            continue;
        const QChar q = a.front();
        // A text quoted at both ends is passed as text, and a doubled quote inside stands for one:
        // 'IT''S' gives IT'S. Exec has already upper-cased it, so 'abc' arrives as ABC.
        if (a.size() >= 2 && (q == QLatin1Char('"') || q == QLatin1Char('\'')) && a.back() == q) {
            QString texte = a.mid(1, a.size() - 2);
            texte.replace(QString(2, q), QString(q));
            p = texte;
        } else {
            // Any other argument is evaluated as an expression of its own, after which the formula
            // and position are restored.
            const TGardeTexte lecture(*this, a);
            p = EvaluerExpression();
        }
    }
    const long double valeur = fonction.Proc(parametres);
    // The position was left on the closing ")"; this passes it.
    AvancerPosition();
    return valeur;
}

bool TPersoParser::LireFonctionInterne(long double& valeur)
{
    if (!EstLettreNom(CaractereCourant()))
        return false;
    const QStringView texte = QStringView(FParseText).mid(FCurPos - 1);
    for (size_t numero = 0; numero < FonctionsInternes.size(); ++numero) {
        const QStringView nom(FonctionsInternes[numero]);
        // The name must be followed at once by "("; the end marker keeps texte.at within the text.
        if (!texte.startsWith(nom) || texte.at(nom.size()) != QLatin1Char('('))
            continue;
        AvancerPosition(int(nom.size()) + 1);
        // The single argument is read as an expression, which stops at ")" or ","; errors raised
        // while reading it pass unchanged, outside the try below.
        const long double x = EvaluerExpression();
        try {
            valeur = CalculerFonctionInterne(numero, x);
        } catch (const EPersoParserError&) {
            throw;
        } catch (const EErreur&) {
            LeverErreurParser(OperationIncorrecte);
        }
        // A result that is not finite, such as EXP(20000) or ARCSIN(2), is an incorrect operation
        // too.
        if (!std::isfinite(valeur))
            LeverErreurParser(OperationIncorrecte);
        if (CaractereCourant() != QLatin1Char(')'))
            LeverErreurParser(QString());
        AvancerPosition();
        return true;
    }
    return false;
}

QChar TPersoParser::CaractereCourant() const
{
    // Positions are 1-based; a position outside the text reads as the end marker.
    return FCurPos >= 1 && FCurPos <= FParseText.size() ? FParseText.at(FCurPos - 1) : QChar(Fin);
}

void TPersoParser::AvancerPosition(int n)
{
    FCurPos += n;
}

void TPersoParser::LeverErreurParser(const QString& message)
{
    throw EPersoParserError(message);
}

long double CalculerFormule(const QString& AFormula)
{
    // Only an empty text gives 0 without parsing; a text of control characters alone is emptied by
    // Exec and then fails as a syntax error.
    if (AFormula.isEmpty())
        return 0;
    TPersoParser parser;
    return parser.Exec(AFormula);
}
