#pragma once

// The analytic codes' window driven by an assistive tool, as a screen reader or a test tool edits its list
// through the accessibility layer.

#include "../ui/AideControles.h"
#include "../ui/AideSaisieFichier.h"
#include "AideFichesModales.h"
#include "FocusBtn.h"
#include "ParamAnalytique.h"

#include <QAccessible>
#include <QStringList>

/// What the list showed before the tool and after each text it set, the balloon then, and its value at the
/// end.
struct TCodesVusParLOutil
{
    QString Avant;
    QStringList Montres;
    QStringList Bulles;
    QString Valeur;
    /// Whether "Valider" closed the window.
    bool Fermee = false;
};

/// The tool's texts: one with a character that the file lacks, then one with a narrow no-break space.
inline QStringList TextesDeLOutil()
{
    return {QString::fromUtf16(u"Łódź\nB2\u202FX\nA1"), QString::fromUtf16(u"B2\u202FX\nA1")};
}

/// The codes that the list holds after them, as the file keeps them.
inline ArrayString CodesDeLOutil()
{
    return {QString::fromUtf16(u"B2\u00A0X"), QStringLiteral("A1")};
}

/// The tool on the analytic codes' window: each of TextesDeLOutil set as the list's whole contents (AT-SPI's
/// SetTextContents) and what follows the call run, then "Valider" clicked.
inline void JouerOutilSurCodes(TFicheParamAnalytique& fiche, TCodesVusParLOutil& vus)
{
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(fiche.Liste);
    ASSERT_NE(liste, nullptr);
    ASSERT_NE(liste->editableTextInterface(), nullptr);
    vus.Avant = fiche.Liste->toPlainText();
    for (const QString& texte : TextesDeLOutil()) {
        // Each balloon read is that of its text: one shown earlier stays up a while.
        if (QWidget* bulle = BulleSaisieAffichee())
            bulle->hide();
        liste->editableTextInterface()->replaceText(0, liste->textInterface()->characterCount(), texte);
        QCoreApplication::processEvents();
        vus.Montres << fiche.Liste->toPlainText();
        vus.Bulles << BulleHorsFichier();
    }
    vus.Valeur = liste->text(QAccessible::Value);
    Cliquer(fiche.Valider);
    vus.Fermee = !fiche.isVisible();
}

/// Answers the next analytic codes' window as the tool (JouerOutilSurCodes); a window left open is closed
/// with 0, so that a run never hangs.
inline void RepondreCodesParOutil(TCodesVusParLOutil& vus)
{
    QuandModal<TFicheParamAnalytique>([&vus](TFicheParamAnalytique& fiche) {
        JouerOutilSurCodes(fiche, vus);
        if (fiche.isVisible())
            fiche.done(0);
    });
}

/// The first text refused whole with the balloon naming its character, the list as it was; the second
/// taken, its narrow no-break space made the file's, which the list's value shows; "Valider" closing.
inline void VerifierCodesDeLOutil(const TCodesVusParLOutil& vus)
{
    ASSERT_EQ(vus.Montres.size(), 2);
    EXPECT_EQ(vus.Montres[0], vus.Avant);
    EXPECT_EQ(vus.Bulles[0], MessageHorsFichier(u"Ł"));
    EXPECT_EQ(vus.Bulles[1], QString());
    EXPECT_EQ(vus.Valeur, CodesDeLOutil().join(QLatin1Char('\n')));
    EXPECT_TRUE(vus.Fermee);
}
