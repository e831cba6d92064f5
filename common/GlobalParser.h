#pragma once

#include "Erreurs.h"

#include <QChar>
#include <QString>

#include <functional>
#include <limits>
#include <variant>
#include <vector>

// Evaluation of the arithmetic formulas the user types (12,5*3+4, SQRT(2)*PI...), read straight from
// the text by recursive descent and computed in 80-bit extended floating point throughout.

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "formulas are computed in the 80-bit extended format");

/// A wrong formula, or a failure of a division or of a built-in function. The message is the one the
/// user may be shown; some are empty on purpose (unbalanced or missing parenthesis, LN/LOG/SQRT domain).
class EPersoParserError : public EErreur
{
public:
    using EErreur::EErreur;
};

/// An arithmetic failure outside the evaluator's own errors: overflow of "+", "-", "*", "^" or of a
/// number too large for the extended format, an invalid power (negative base with a non-whole
/// exponent), 0 raised to a negative power, or a result that is not a finite number.
class EErreurCalcul : public EErreur
{
public:
    enum class TNature
    {
        Debordement,
        OperationIncorrecte,
        DivisionParZero,
    };
    explicit EErreurCalcul(TNature nature);
    TNature Nature() const noexcept { return FNature; }

private:
    TNature FNature;
};

/// One argument of a user function: empty (position left empty), a text (written between quotes)
/// or a number.
using TValeurParametre = std::variant<std::monostate, QString, long double>;

/// A user function: receives entry 0 (the sign character before the term, as a one-character text)
/// then one entry per possible parameter, ParamCountMax + 1 entries in all.
using TFonctionParser = std::function<long double(const std::vector<TValeurParametre>&)>;

/// The evaluator. Besides numbers, + - * / ^, parentheses, E, PI and 18 built-in functions, a program
/// may register its own constants, variables (read through GetCalcVariable) and functions.
class TPersoParser
{
public:
    /// Deepest nesting of parentheses and function calls accepted; deeper is a syntax error.
    static constexpr int ProfondeurMaximale = 200;

    TPersoParser() = default;
    virtual ~TPersoParser() = default;
    TPersoParser(const TPersoParser&) = delete;
    TPersoParser& operator=(const TPersoParser&) = delete;

    /// Prepares and evaluates one formula. Throws EPersoParserError for a wrong formula and
    /// EErreurCalcul for an arithmetic failure; never returns a NaN or an infinity.
    long double Exec(const QString& AFormula);

    /// A name must be non-empty and begin with A-Z, a-z or "_", else EPersoParserError
    /// "Erreur de syntaxe". An existing name (without regard to case) gets the new value.
    void AddConstant(const QString& Name, long double Value);
    void AddVariable(const QString& Name, qint32 Index);
    /// An empty Proc deletes the name.
    void AddFunction(const QString& Name, TFonctionParser Proc, qint32 ParamCountMin, qint32 ParamCountMax);
    void DeleteConstant(const QString& Name);
    void DeleteVariable(const QString& Name);
    void DeleteFunction(const QString& Name);

    /// Value of the variable registered with AIndex; 0 here, a derived class supplies the values.
    virtual long double GetCalcVariable(qint32 AIndex);

private:
    struct TConstante
    {
        QString Nom;
        long double Valeur = 0;
    };
    struct TVariable
    {
        QString Nom;
        qint32 Index = 0;
    };
    struct TFonction
    {
        QString Nom;
        TFonctionParser Proc;
        qint32 ParamCountMin = 0;
        qint32 ParamCountMax = 0;
    };
    class TGardeProfondeur;
    class TGardeTexte;

    long double EvaluerExpression();
    long double EvaluerTerme();
    long double EvaluerFacteur();
    bool LireNombre(long double& valeur);
    bool LireConstanteInterne(long double& valeur);
    /// The entry of `liste` whose name starts the text here (followed by "(" when `parenthese`), read past.
    template <typename T> const T* LireNom(const std::vector<T>& liste, bool parenthese);
    bool LireConstante(long double& valeur);
    bool LireVariable(long double& valeur);
    bool LireFonction(long double& valeur);
    bool LireFonctionInterne(long double& valeur);
    long double AppelerFonction(const TFonction& fonction);
    QChar CaractereCourant() const;
    void AvancerPosition(int n = 1);
    bool NomEnPosition(const QString& nom) const;
    [[noreturn]] static void LeverErreurParser(const QString& message);

    QChar FCurSign = QLatin1Char('+');
    qsizetype FCurPos = 1; // 1-based
    QString FParseText;
    // Sorted by name without regard to case; empty when nothing is registered.
    std::vector<TConstante> FUserConstList;
    std::vector<TVariable> FUserVarList;
    std::vector<TFonction> FUserFuncList;
    int FProfondeur = 0;
};

/// 0 for an empty text; otherwise the value of the formula, evaluated by an evaluator of its own.
/// Errors pass to the caller.
long double CalculerFormule(const QString& AFormula);
