#include "ReglesAnalytique.h"

#include <gtest/gtest.h>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

// The memo text and the codes it gives, both ways where the text is the one the window shows.
struct TCasMemo
{
    const char* Nom;
    const char16_t* Texte;
    std::vector<const char16_t*> Lignes;
    bool TexteAffiche; ///< TexteCodesAnalytiques(Codes) gives back Texte
};

class MemoAnalytique : public ::testing::TestWithParam<TCasMemo>
{
};

ArrayString Codes(const std::vector<const char16_t*>& lignes)
{
    ArrayString codes;
    for (const char16_t* ligne : lignes)
        codes << Q(ligne);
    return codes;
}

TEST_P(MemoAnalytique, LignesDuMemo)
{
    const TCasMemo& cas = GetParam();
    const ArrayString codes = Codes(cas.Lignes);
    EXPECT_EQ(CodesAnalytiquesDepuisTexte(Q(cas.Texte)), codes);
    if (cas.TexteAffiche) {
        EXPECT_EQ(TexteCodesAnalytiques(codes), Q(cas.Texte));
    }
    // Whatever the text, the codes read from it are shown so that they read back the same.
    EXPECT_EQ(CodesAnalytiquesDepuisTexte(TexteCodesAnalytiques(codes)), codes);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MemoAnalytique,
    ::testing::Values(TCasMemo{"vide", u"", {}, true}, //
                      TCasMemo{"un_code", u"A12", {u"A12"}, true},
                      TCasMemo{"deux_codes", u"Chantier Nord\nChantier Sud", {u"Chantier Nord", u"Chantier Sud"}, true},
                      // The editor's line break after the last line adds no empty code.
                      TCasMemo{"saut_final", u"A\nB\n", {u"A", u"B"}, false},
                      // A blank line inside stays an empty code at its place; blanks are kept as typed.
                      TCasMemo{"ligne_vide_interne", u"A\n\nB", {u"A", u"", u"B"}, true},
                      TCasMemo{"blancs_gardes", u"  A \n\t", {u"  A ", u"\t"}, true},
                      // A blank line after the last code is one empty code; only the very last break is dropped.
                      TCasMemo{"ligne_vide_finale", u"A\n\n", {u"A", u""}, true},
                      TCasMemo{"deux_lignes_vides_finales", u"A\n\n\n", {u"A", u"", u""}, true},
                      TCasMemo{"seul_saut", u"\n", {u""}, true}, //
                      TCasMemo{"duplicats", u"A\nA", {u"A", u"A"}, true},
                      // Every kind of line break; CR LF counts once.
                      TCasMemo{"crlf", u"A\r\nB\r\n", {u"A", u"B"}, false}, //
                      TCasMemo{"cr", u"A\rB", {u"A", u"B"}, false},
                      TCasMemo{"crlf_vide", u"A\r\n\r\nB", {u"A", u"", u"B"}, false},
                      TCasMemo{"separateurs_unicode", u"A\u2029B\u2028C", {u"A", u"B", u"C"}, false},
                      TCasMemo{"accents", u"Réseau é\u00A0t\u00E9", {u"Réseau é\u00A0t\u00E9"}, true}),
    [](const ::testing::TestParamInfo<TCasMemo>& cas) { return std::string(cas.param.Nom); });

TEST(CodesAnalytiques, CodesProposes)
{
    EXPECT_EQ(CodesAnalytiquesProposes(), (ArrayString{QStringLiteral("Code 1"), QStringLiteral("Code 2")}));
}
} // namespace
