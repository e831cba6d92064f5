#include "GlobalParser.h"
#include "Support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace
{
using TNature = EErreurCalcul::TNature;

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double Deux63 = 9223372036854775808.0L;

std::string Texte(long double v)
{
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.21Lg", v);
    return tampon;
}

// What one evaluation gave: a value, an evaluator error with its message, or an arithmetic failure.
struct TIssue
{
    std::optional<long double> Valeur;
    std::optional<QString> Message;
    std::optional<TNature> Calcul;

    std::string Decrire() const
    {
        if (Valeur)
            return "valeur " + Texte(*Valeur);
        if (Message)
            return "erreur \"" + Message->toStdString() + "\"";
        return "échec de calcul " + std::to_string(int(*Calcul));
    }
};

TIssue Evaluer(TPersoParser& parser, const char* formule)
{
    TIssue issue;
    try {
        issue.Valeur = parser.Exec(QString::fromUtf8(formule));
    } catch (const EPersoParserError& e) {
        issue.Message = e.Message();
    } catch (const EErreurCalcul& e) {
        issue.Calcul = e.Nature();
    }
    return issue;
}

TIssue Evaluer(const char* formule)
{
    TPersoParser parser;
    return Evaluer(parser, formule);
}

void VerifierValeur(TPersoParser& parser, const char* formule, long double attendu)
{
    const TIssue issue = Evaluer(parser, formule);
    ASSERT_TRUE(issue.Valeur) << formule << " : " << issue.Decrire();
    EXPECT_EQ(*issue.Valeur, attendu) << formule << " : " << Texte(*issue.Valeur) << " au lieu de " << Texte(attendu);
    // -0 and 0 are equal: the sign of a zero is checked where it matters.
    if (attendu == 0) {
        EXPECT_EQ(std::signbit(*issue.Valeur), std::signbit(attendu)) << formule;
    }
}

void VerifierMessage(TPersoParser& parser, const char* formule, const QString& attendu)
{
    const TIssue issue = Evaluer(parser, formule);
    ASSERT_TRUE(issue.Message) << formule << " : " << issue.Decrire();
    EXPECT_EQ(*issue.Message, attendu) << formule;
}

struct CasValeur
{
    const char* formule;
    long double attendu;
};

struct CasMessage
{
    const char* formule;
    const char* message;
};

const QString Syntaxe = QStringLiteral("Erreur de syntaxe");

TEST(Parser, PrecedenceEtLecture)
{
    const CasValeur cas[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        // "*", "/" and "^" share one level, left to right.
        {"2*3^2", 36},
        {"2^3*2", 16},
        {"2^3^2", 64},
        {"8/2^2", 16},
        {"-2^2", -4}, // 0 - 2^2
        {"10/4", 2.5L},
        {"7-2-1", 4},
        {"12/3/2", 2},
        {"--5", 5},
        {"+5", 5},
        {"-5*2", -10},
        {"2*-3", -6},
        {"2^-1", 0.5L},
        {"1-(-2)", 3},
        {"0*-1", -0.0L},
        // Numbers: "," and "." both decimal separators, leading and trailing separators, exponents.
        {"1,5+1.5", 3},
        {",5", 0.5L},
        {".5", 0.5L},
        {"-,5", -0.5L},
        {"-.5", -0.5L},
        {"5,", 5},
        {".", 0},
        {"1E3", 1000},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.E3", 2000},
        {"2,e-2", 0.02L},
        {"1E-3", 0.001L},
        {"1E-5000", 0}, // below the extended range: 0, not a failure
        {"0,1", 0.1L},
        {"123456789012345678901234567890", 123456789012345678901234567890.0L},
        // Hexadecimal, read as a 32-bit two's-complement integer.
        {"$FF", 255},
        {"$ff", 255},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483648.0L},
        {"$FFFFFFFF", -1},
        {"$FF+1", 256},
        // Constants; the formula is upper-cased.
        {"PI", Pi},
        {"pi", Pi},
        {"Pi", Pi},
        {"PI*2", 2 * Pi},
        {"E", std::numbers::e_v<long double>},
        {"1-E", 1 - std::numbers::e_v<long double>},
        {"-PI", -Pi},
        // Text after an expression end at the outer level is ignored.
        {"2+3=4", 5},
        {"2+3<9", 5},
        {"2+3>9", 5},
        {"PI=3", Pi},
        {"(2+3))(", 5},
        {"2)(", 2},
        // Control characters are dropped before reading.
        {"1+\t2\n", 3},
    };
    for (const auto& c : cas) {
        TPersoParser parser;
        VerifierValeur(parser, c.formule, c.attendu);
    }
}

TEST(Parser, FonctionsInternes)
{
    const CasValeur cas[] = {
        {"sqrt(16)", 4},
        {"SQRT(0)", 0},
        {"SQR(3)", 9},
        {"ABS(-3)", 3},
        {"INT(2.5)", 2}, // nearest, halves to even: not a truncation
        {"INT(3.5)", 4},
        {"INT(2,7)", 3},
        {"INT(-2.5)", -2},
        {"ROUND(-3.5)", -4},
        {"ROUND(2.5)", 2},
        {"TRUNC(-2.7)", -2},
        {"TRUNC(2.7)", 2},
        {"TRUNC(9223372036854775807)", Deux63 - 1},
        {"TRUNC(-9223372036854775808)", -Deux63},
        {"INT(-9223372036854775808)", -Deux63},
        {"FRAC(-2.5)", -0.5L},
        {"FRAC(2.25)", 0.25L},
        {"NOT(0)", -1},
        {"NOT(5,9)", -6},
        {"NOT(-1)", 0},
        {"NOT(-9223372036854775808)", Deux63 - 1},
        {"SIGN(-3)", -1},
        {"SIGN(0,001)", 1},
        {"SIGN(0)", 0},
        {"LOG(1000)", 3},
        {"LOG(0,01)", -2},
        {"LN(1)", 0},
        {"EXP(0)", 1},
        {"COS(0)", 1},
        {"SIN(0)", 0},
        {"TAN(0)", 0},
        {"ARCTAN(0)", 0},
        {"SIN(1,2)", std::sin(1.2L)}, // the comma is a decimal separator
        {"LN(10)", std::log(10.0L)},
        {"ARCSIN(1)", Pi / 2},
        {"ARCSIN(-1)", -Pi / 2},
        {"ARCSIN(0)", 0},
        {"ARCCOS(1)", 0},
        {"ARCCOS(-1)", Pi},
        {"ARCCOS(0)", Pi / 2},
        {"SQRT(SQR(3)+SQR(4))", 5},
        {"2*ABS(-1-2)", 6},
        {"-SQRT(4)", -2},
    };
    for (const auto& c : cas) {
        TPersoParser parser;
        VerifierValeur(parser, c.formule, c.attendu);
    }
}

// Transcendental results, within a few units in the last place of the extended format.
TEST(Parser, FonctionsTranscendantes)
{
    const CasValeur cas[] = {
        {"SIN(PI/6)", 0.5L},
        {"COS(PI/3)", 0.5L},
        {"TAN(PI/4)", 1},
        {"ARCTAN(1)*4", Pi},
        {"EXP(1)", std::numbers::e_v<long double>},
        {"LN(E)", 1},
        {"2^0,5", std::numbers::sqrt2_v<long double>},
        {"27^(1/3)", 3},
        {"ARCSIN(0,5)", Pi / 6},
        {"ARCCOS(0,5)", Pi / 3},
        {"ARCSIN(SIN(1))", 1},
    };
    for (const auto& c : cas) {
        const TIssue issue = Evaluer(c.formule);
        ASSERT_TRUE(issue.Valeur) << c.formule << " : " << issue.Decrire();
        const long double ulp =
            std::nextafter(std::fabs(c.attendu), std::numeric_limits<long double>::infinity()) - std::fabs(c.attendu);
        EXPECT_LE(std::fabs(*issue.Valeur - c.attendu), 4 * ulp) << c.formule << " : " << Texte(*issue.Valeur);
    }
}

TEST(Parser, PuissancesEntieresEtReelles)
{
    const CasValeur cas[] = {
        {"0^0", 1},
        {"0^2", 0},
        {"0^0,5", 0},
        {"0^3000000000", 0},
        {"(-2)^3", -8},
        {"(-2)^-2", 0.25L},
        {"(-2)^2,0", 4},
        {"4^0,5", 2},
        {"10^-3", 0.001L},
        {"1,5^2", 2.25L},
        {"2^63", Deux63},
        {"2^-16000", std::ldexp(1.0L, -16000)},
        {"1^3000000000,5", 1},
    };
    for (const auto& c : cas) {
        TPersoParser parser;
        VerifierValeur(parser, c.formule, c.attendu);
    }
}

// Cases that the extended format gets right and a double would not.
TEST(Parser, PrecisionEtendue)
{
    struct Cas
    {
        const char* formule;
        long double attendu;
        double enDouble; // the same computation in double, to show the case tells the two apart
    };
    const volatile double un = 1, petit = 1e-17, deux53 = 9007199254740992.0, dixieme = 0.1, deuxDixiemes = 0.2,
                          troisDixiemes = 0.3;
    const Cas cas[] = {
        {"(1+1E-17)-1", (1.0L + 1e-17L) - 1.0L, (un + petit) - un},
        {"2^63+1-2^63", 1, (deux53 * 1024 + un) - deux53 * 1024},
        {"9007199254740993-9007199254740992", 1, (deux53 + un) - deux53},
        {"0,1+0,2-0,3", 0.1L + 0.2L - 0.3L, dixieme + deuxDixiemes - troisDixiemes},
        {"$7FFFFFFF*$7FFFFFFF-4611686014132420608", 1, 2147483647.0 * 2147483647.0 - 4611686014132420608.0},
    };
    for (const auto& c : cas) {
        TPersoParser parser;
        VerifierValeur(parser, c.formule, c.attendu);
        EXPECT_NE(static_cast<long double>(c.enDouble), c.attendu) << c.formule << " : le cas ne distingue rien";
    }
}

TEST(Parser, ErreursEtMessages)
{
    const CasMessage cas[] = {
        // Blanks are never skipped; a factor must be one of the known forms.
        {"1 + 2", "Erreur de syntaxe"},
        {"1 ", "Erreur de syntaxe"},
        {" 1", "Erreur de syntaxe"},
        {"2+3x", "Erreur de syntaxe"},
        {"2PI", "Erreur de syntaxe"},
        {"PI2", "Erreur de syntaxe"},
        {"", "Erreur de syntaxe"},
        {"+", "Erreur de syntaxe"},
        {"2*", "Erreur de syntaxe"},
        {"2*-PI", "Erreur de syntaxe"}, // a sign belongs to a number only
        {"2*-(1)", "Erreur de syntaxe"},
        {"1,2,3", "Erreur de syntaxe"},
        {"1E", "Erreur de syntaxe"},
        {"1E3E3", "Erreur de syntaxe"},
        {"2EXP(1)", "Erreur de syntaxe"},
        {"$", "Erreur de syntaxe"},
        {"$123456789", "Erreur de syntaxe"},
        {"$1G", "Erreur de syntaxe"},
        {"-$5+", "Erreur de syntaxe"},
        {"(1)(2)", "Erreur de syntaxe"},
        {")(", "Erreur de syntaxe"},
        {"SIN 1", "Erreur de syntaxe"},
        {"FOO(1)", "Erreur de syntaxe"},
        {"1;2", "Erreur de syntaxe"},
        {"é", "Erreur de syntaxe"},
        // Parentheses: unbalanced before anything is evaluated, or missing where one is required.
        {"(1+2", ""},
        {"1/0+(", ""},
        {"SIN(1", ""},
        {"SIN((1),2)", ""},
        {"(PI,2)", ""},
        {"(1=2)", ""},
        // Function domains: empty message; the divisor's own error is kept.
        {"1/SQRT(-1)", ""},
        {"LN(0)", ""},
        {"LN(-1)", ""},
        {"LOG(0)", ""},
        {"SQRT(-0,0001)", ""},
        // Division.
        {"1/0", "Division par zéro"},
        {"0/0", "Division par zéro"},
        {"1/(1-1)", "Division par zéro"},
        {"1E4000/1E-4000", "Division par zéro"}, // overflow of the quotient
        // Any other failure inside a built-in function.
        {"ARCSIN(2)", "Opération incorrecte"},
        {"ARCSIN(-1,0001)", "Opération incorrecte"},
        {"ARCCOS(1,5)", "Opération incorrecte"},
        {"INT(1E19)", "Opération incorrecte"},
        {"ROUND(9223372036854775808)", "Opération incorrecte"},
        {"TRUNC(9223372036854775808)", "Opération incorrecte"},
        {"TRUNC(-1E19)", "Opération incorrecte"},
        {"NOT(1E300)", "Opération incorrecte"},
        {"EXP(20000)", "Opération incorrecte"},
        {"SQR(1E3000)", "Opération incorrecte"},
    };
    for (const auto& c : cas) {
        TPersoParser parser;
        VerifierMessage(parser, c.formule, QString::fromUtf8(c.message));
    }
}

// Failures that C++ arithmetic does not raise by itself: each is detected and reported apart from the
// evaluator's own errors, and never as a NaN or an infinity.
TEST(Parser, EchecsDeCalcul)
{
    struct Cas
    {
        const char* formule;
        TNature nature;
    };
    const Cas cas[] = {
        {"1E5000", TNature::Debordement},
        {"1+1E5000", TNature::Debordement},
        {"SIN(1E5000)", TNature::Debordement}, // the argument is read before the function runs
        {"1E4000*1E4000", TNature::Debordement},
        {"1E4932+1E4932", TNature::Debordement},
        {"-1E4932-1E4932", TNature::Debordement},
        {"10^5000", TNature::Debordement},
        {"2^100000,5", TNature::Debordement},
        {"10^-5000", TNature::Debordement}, // the whole power is computed, then inverted
        {"0^-1", TNature::DivisionParZero},
        {"0^-0,5", TNature::DivisionParZero},
        {"0^-3000000000", TNature::DivisionParZero},
        {"(-8)^(1/3)", TNature::OperationIncorrecte},
        {"(-2)^0,5", TNature::OperationIncorrecte},
        {"(-1)^3000000000", TNature::OperationIncorrecte}, // whole, but beyond the repeated squaring
    };
    for (const auto& c : cas) {
        const TIssue issue = Evaluer(c.formule);
        ASSERT_TRUE(issue.Calcul) << c.formule << " : " << issue.Decrire();
        EXPECT_EQ(*issue.Calcul, c.nature) << c.formule;
    }
    try {
        CalculerFormule(QStringLiteral("1E5000"));
        ADD_FAILURE() << "aucun échec";
    } catch (const EErreur& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Débordement de capacité en virgule flottante"));
    }
}

TEST(Parser, ImbricationBornee)
{
    const auto imbriquer = [](int n, const QString& ouvrante) {
        return QString(ouvrante).repeated(n) + QStringLiteral("1") + QString(n, QLatin1Char(')'));
    };
    TPersoParser parser;
    const int borne = TPersoParser::ProfondeurMaximale;
    EXPECT_EQ(parser.Exec(imbriquer(borne, QStringLiteral("("))), 1);
    EXPECT_EQ(parser.Exec(imbriquer(borne, QStringLiteral("ABS("))), 1);
    for (const auto& ouvrante : {QStringLiteral("("), QStringLiteral("ABS("), QStringLiteral("SQRT(")}) {
        for (const int n : {borne + 1, 100000}) {
            try {
                parser.Exec(imbriquer(n, ouvrante));
                ADD_FAILURE() << ouvrante.toStdString() << " x " << n;
            } catch (const EPersoParserError& e) {
                EXPECT_EQ(e.Message(), Syntaxe) << ouvrante.toStdString() << " x " << n;
            }
        }
    }
    // Nothing is left of a refused formula: the next one reads from a fresh start.
    EXPECT_EQ(parser.Exec(imbriquer(borne, QStringLiteral("("))), 1);
    EXPECT_EQ(parser.Exec(QStringLiteral("2+2")), 4);
}

TEST(Parser, SeparateurDecimalIndifferent)
{
    for (const auto& parametres : {TParametresRegionaux::Francais(), TParametresRegionaux::Point()}) {
        const TRegionauxFixes fixes(parametres);
        TPersoParser parser;
        VerifierValeur(parser, "1,5+1.5", 3);
        VerifierValeur(parser, "-,5", -0.5L);
        VerifierValeur(parser, "-.5", -0.5L);
        VerifierValeur(parser, "2.E3", 2000);
        VerifierMessage(parser, "1.2,3", Syntaxe);
    }
}

TEST(Parser, CalculerFormule)
{
    EXPECT_EQ(CalculerFormule(QString()), 0);
    EXPECT_EQ(CalculerFormule(QStringLiteral("10+2,5*2")), 15);
    EXPECT_EQ(CalculerFormule(QStringLiteral("1/3")), 1.0L / 3);
    EXPECT_THROW(CalculerFormule(QStringLiteral(" ")), EPersoParserError);
    EXPECT_THROW(CalculerFormule(QStringLiteral("1/0")), EPersoParserError);
    EXPECT_THROW(CalculerFormule(QStringLiteral("0^-1")), EErreurCalcul);
}

TEST(ParserUtilisateur, NomsRefuses)
{
    TPersoParser parser;
    for (const char* nom : {"", "1A", "é", " A", "-B", "$F"}) {
        const QString n = QString::fromUtf8(nom);
        for (const auto& ajout : std::initializer_list<std::function<void()>>{
                 [&] { parser.AddConstant(n, 1); },
                 [&] { parser.AddVariable(n, 1); },
                 [&] {
                     parser.AddFunction(
                         n, [](const std::vector<TValeurParametre>&) { return 1.0L; }, 0, 1);
                 },
             }) {
            try {
                ajout();
                ADD_FAILURE() << nom;
            } catch (const EPersoParserError& e) {
                EXPECT_EQ(e.Message(), Syntaxe) << nom;
            }
        }
    }
    parser.AddConstant(QStringLiteral("_x"), 2);
    parser.AddConstant(QStringLiteral("z9"), 3);
    VerifierValeur(parser, "_X*Z9", 6);
}

TEST(ParserUtilisateur, Constantes)
{
    TPersoParser parser;
    parser.AddConstant(QStringLiteral("Tva"), 19.6L);
    VerifierValeur(parser, "tva*2", 19.6L * 2);
    VerifierValeur(parser, "TVA", 19.6L);
    // A name registered again, whatever its case, takes the new value.
    parser.AddConstant(QStringLiteral("TVA"), 5.5L);
    VerifierValeur(parser, "Tva", 5.5L);
    // E and PI come first, but only as whole words: EPS and PIED are user names.
    parser.AddConstant(QStringLiteral("EPS"), 0.25L);
    parser.AddConstant(QStringLiteral("PIED"), 0.3048L);
    VerifierValeur(parser, "EPS*4+PIED", 1 + 0.3048L);
    // Names are tried in alphabetical order and the first that starts the text wins, whatever follows:
    // with A registered, AB reads as A followed by a stray B.
    parser.AddConstant(QStringLiteral("AB"), 2);
    VerifierValeur(parser, "AB", 2);
    parser.AddConstant(QStringLiteral("A"), 1);
    VerifierMessage(parser, "AB", Syntaxe);
    parser.DeleteConstant(QStringLiteral("a"));
    VerifierValeur(parser, "AB", 2);
    parser.DeleteConstant(QStringLiteral("tva"));
    VerifierMessage(parser, "TVA", Syntaxe);
    parser.DeleteConstant(QStringLiteral("absente")); // nothing to delete: no error
    VerifierValeur(parser, "EPS", 0.25L);
}

class TParserVariables : public TPersoParser
{
public:
    long double GetCalcVariable(qint32 AIndex) override
    {
        ++Lectures;
        return AIndex == 7 ? std::numeric_limits<long double>::quiet_NaN() : AIndex * 10.0L;
    }
    int Lectures = 0;
};

TEST(ParserUtilisateur, Variables)
{
    TPersoParser base;
    base.AddVariable(QStringLiteral("X"), 3);
    VerifierValeur(base, "X+1", 1); // the base class knows no value

    TParserVariables parser;
    parser.AddVariable(QStringLiteral("X"), 3);
    parser.AddVariable(QStringLiteral("Y"), 4);
    VerifierValeur(parser, "x*y", 1200);
    EXPECT_EQ(parser.Lectures, 2);
    parser.AddVariable(QStringLiteral("x"), 5);
    VerifierValeur(parser, "X", 50);
    // A constant of the same name is found first.
    parser.AddConstant(QStringLiteral("Y"), 1);
    VerifierValeur(parser, "Y", 1);
    parser.DeleteConstant(QStringLiteral("Y"));
    VerifierValeur(parser, "Y", 40);
    parser.DeleteVariable(QStringLiteral("Y"));
    VerifierMessage(parser, "Y", Syntaxe);
    // A value that is not a number is a failure, not a result.
    parser.AddVariable(QStringLiteral("N"), 7);
    const TIssue issue = Evaluer(parser, "N*0");
    ASSERT_TRUE(issue.Calcul) << issue.Decrire();
    EXPECT_EQ(*issue.Calcul, TNature::OperationIncorrecte);
}

TEST(ParserUtilisateur, ValeursNonFinies)
{
    TPersoParser parser;
    parser.AddConstant(QStringLiteral("INFINI"), std::numeric_limits<long double>::infinity());
    parser.AddFunction(
        QStringLiteral("NAN"),
        [](const std::vector<TValeurParametre>&) { return std::numeric_limits<long double>::quiet_NaN(); }, 0, 0);
    const struct
    {
        const char* formule;
        TNature nature;
    } cas[] = {
        {"INFINI", TNature::Debordement},
        {"INFINI-INFINI", TNature::OperationIncorrecte},
        {"NAN()", TNature::OperationIncorrecte},
        {"1+NAN()", TNature::OperationIncorrecte},
    };
    for (const auto& c : cas) {
        const TIssue issue = Evaluer(parser, c.formule);
        ASSERT_TRUE(issue.Calcul) << c.formule << " : " << issue.Decrire();
        EXPECT_EQ(*issue.Calcul, c.nature) << c.formule;
    }
}

// A user function records what it received; its value is the sum of its numeric arguments.
struct TEnregistreur
{
    std::vector<std::vector<TValeurParametre>> Appels;

    TFonctionParser Fonction()
    {
        return [this](const std::vector<TValeurParametre>& p) {
            Appels.push_back(p);
            long double somme = 0;
            for (size_t i = 1; i < p.size(); ++i)
                if (const auto* v = std::get_if<long double>(&p[i]))
                    somme += *v;
            return somme;
        };
    }
};

QString TexteParametre(const TValeurParametre& p)
{
    if (const auto* t = std::get_if<QString>(&p))
        return QStringLiteral("t:") + *t;
    if (const auto* v = std::get_if<long double>(&p))
        return QStringLiteral("n:") + QString::fromStdString(Texte(*v));
    return QStringLiteral("-");
}

QStringList TexteAppel(const std::vector<TValeurParametre>& appel)
{
    QStringList t;
    for (const auto& p : appel)
        t += TexteParametre(p);
    return t;
}

TEST(ParserUtilisateur, Fonctions)
{
    TEnregistreur f;
    TPersoParser parser;
    parser.AddFunction(QStringLiteral("Fn"), f.Fonction(), 1, 2);

    VerifierMessage(parser, "F(1;2,3)", Syntaxe); // only the whole name
    VerifierMessage(parser, "FN(1;2,3)", QStringLiteral("La fonction \"Fn\" doit avoir 2 paramètre(s) au maximum !"));
    VerifierMessage(parser, "FN()", QStringLiteral("La fonction \"Fn\" doit avoir 1 paramètre(s) au minimum !"));
    VerifierMessage(parser, "FN (1)", Syntaxe); // "(" must follow the name
    EXPECT_TRUE(f.Appels.empty());

    struct Cas
    {
        const char* formule;
        long double valeur;
        const char* recu; // entry 0 (sign before the term), then one entry per possible parameter
    };
    const Cas cas[] = {
        {"FN(1;2.5)", 3.5L, "t:+|n:1|n:2.5"},
        {"FN(1,5)", 6, "t:+|n:1|n:5"},   // "," separates arguments before it can be a decimal separator
        {"fn(\"ab\")", 0, "t:+|t:AB|-"}, // the formula is upper-cased before reading
        {"FN('l''a,b;c')", 0, "t:+|t:L'A,B;C|-"},
        {"FN(\"a\"\"b\";4)", 4, "t:+|t:A\"B|n:4"},
        {"FN(,7)", 7, "t:+|-|n:7"},
        {"FN(1,)", 1, "t:+|n:1|-"},
        {"10-FN(2*3;(1+1)*2)", 0, "t:-|n:6|n:4"},
        {"FN(FN(1;2);3)*2", 12, "t:+|n:1|n:2"}, // the inner call is recorded first
        {"FN(ABS(-2))+1", 3, "t:+|n:2|-"},
        {"-FN(1)", -1, "t:-|n:1|-"},
    };
    for (const auto& c : cas) {
        f.Appels.clear();
        VerifierValeur(parser, c.formule, c.valeur);
        ASSERT_FALSE(f.Appels.empty()) << c.formule;
        EXPECT_EQ(TexteAppel(f.Appels.front()).join(QLatin1Char('|')), QString::fromUtf8(c.recu)) << c.formule;
    }

    // An argument is an expression of its own: its errors are the evaluator's.
    VerifierMessage(parser, "FN(1 )", Syntaxe);
    VerifierMessage(parser, "FN(1/0)", QStringLiteral("Division par zéro"));
    VerifierMessage(parser, "FN(\"a)", QString()); // the quote never closes: no ")" is found

    // No function: the name is deleted.
    parser.AddFunction(QStringLiteral("fn"), TFonctionParser(), 0, 0);
    VerifierMessage(parser, "FN(1)", Syntaxe);

    // An error raised by the function passes to the caller unchanged.
    parser.AddFunction(
        QStringLiteral("ECHEC"),
        [](const std::vector<TValeurParametre>&) -> long double { throw EErreurIntervalle(QStringLiteral("hors")); }, 0,
        0);
    EXPECT_THROW(parser.Exec(QStringLiteral("ECHEC()")), EErreurIntervalle);
}

TEST(ParserUtilisateur, FonctionQuiModifieLesListes)
{
    TPersoParser parser;
    parser.AddFunction(
        QStringLiteral("RESET"),
        [&parser](const std::vector<TValeurParametre>&) {
            parser.DeleteFunction(QStringLiteral("RESET"));
            parser.AddConstant(QStringLiteral("K"), 4);
            return 1.0L;
        },
        0, 0);
    VerifierValeur(parser, "RESET()+1", 2);
    VerifierValeur(parser, "K", 4);
    VerifierMessage(parser, "RESET()", Syntaxe);
}
} // namespace
