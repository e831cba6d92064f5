// Fuzz target of the formula evaluator: any text typed into the calculator -> a finite value or one of
// the evaluator's errors; never a crash, a NaN, an infinity or a stack exhausted by nesting.
#include "GlobalParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// Registers one of each user name, so that their reading and the argument lists are reached too.
class TParserFuzz : public TPersoParser
{
public:
    TParserFuzz()
    {
        AddConstant(QStringLiteral("A"), 2);
        AddConstant(QStringLiteral("TVA"), 19.6L);
        AddVariable(QStringLiteral("X"), 3);
        AddFunction(
            QStringLiteral("F"),
            [](const std::vector<TValeurParametre>& p) {
                if (p.size() != 4 || !std::holds_alternative<QString>(p[0]))
                    std::abort();
                long double somme = 0;
                for (size_t i = 1; i < p.size(); ++i) {
                    if (const auto* v = std::get_if<long double>(&p[i])) {
                        if (!std::isfinite(*v))
                            std::abort();
                        somme += *v;
                    }
                }
                return somme;
            },
            1, 3);
    }
    long double GetCalcVariable(qint32 AIndex) override { return AIndex * 0.5L; }
};

// The value, or the kind and message of the error.
QString Evaluer(TPersoParser& parser, const QString& formule)
{
    try {
        const long double v = parser.Exec(formule);
        if (!std::isfinite(v))
            std::abort();
        return QString::number(double(v), 'g', 17) + QLatin1Char('/') + QString::number(double(v - double(v)), 'g', 17);
    } catch (const EPersoParserError& e) {
        return QStringLiteral("parser:") + e.Message();
    } catch (const EErreurCalcul& e) {
        return QStringLiteral("calcul:") + e.Message();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString formule = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TPersoParser simple;
    Evaluer(simple, formule);
    // The same object twice: nothing of the first evaluation may change the second.
    TParserFuzz parser;
    if (Evaluer(parser, formule) != Evaluer(parser, formule))
        std::abort();
    return 0;
}
