#pragma once

// Reading the PDF documents written by the program with poppler's own tools, as a reader would.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

/// Output of one poppler tool; empty when it fails.
inline QByteArray ExecuterPoppler(const QString& programme, const QStringList& arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0)
        return QByteArray();
    return processus.readAllStandardOutput();
}

/// One page as pdfinfo sees it: size in points and rotation.
struct TPagePdf
{
    double Largeur = 0;
    double Hauteur = 0;
    int Rotation = 0;
    bool Paysage() const { return Largeur > Hauteur; }
    /// Size in pixels at 96 per inch, rounded.
    int LargeurPixels() const { return qRound(Largeur * 96.0 / 72.0); }
    int HauteurPixels() const { return qRound(Hauteur * 96.0 / 72.0); }
};

/// The pages of the document (empty when pdfinfo cannot read it).
inline QList<TPagePdf> LirePagesPdf(const QString& fichier)
{
    const QString sortie = QString::fromUtf8(
        ExecuterPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                    QStringLiteral("100000"), fichier}));
    QList<TPagePdf> pages;
    static const QRegularExpression taille(QStringLiteral(R"(^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression rotation(QStringLiteral(R"(^Page\s+(\d+) rot:\s+(\d+))"),
                                             QRegularExpression::MultilineOption);
    for (auto m = taille.globalMatch(sortie); m.hasNext();) {
        const auto r = m.next();
        TPagePdf page;
        page.Largeur = r.captured(2).toDouble();
        page.Hauteur = r.captured(3).toDouble();
        pages.append(page);
    }
    for (auto m = rotation.globalMatch(sortie); m.hasNext();) {
        const auto r = m.next();
        const int i = r.captured(1).toInt() - 1;
        if (i >= 0 && i < pages.size())
            pages[i].Rotation = r.captured(2).toInt();
    }
    return pages;
}

/// Text of one page (1 for the first; 0 for all), in reading order, lines as pdftotext lays them out.
inline QString LireTextePdf(const QString& fichier, int page = 0, bool disposition = true)
{
    QStringList arguments;
    if (disposition)
        arguments << QStringLiteral("-layout");
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << fichier << QStringLiteral("-");
    return QString::fromUtf8(ExecuterPoppler(QStringLiteral("pdftotext"), arguments));
}

/// The non-empty lines of one page as pdftotext lays them out, each with its runs of blanks made one.
inline QStringList LireLignesPdf(const QString& fichier, int page)
{
    QStringList lignes;
    for (const QString& ligne : LireTextePdf(fichier, page).split(QLatin1Char('\n'))) {
        const QString simple = ligne.simplified();
        if (!simple.isEmpty())
            lignes << simple;
    }
    return lignes;
}

/// Lines as one text, so that a failed comparison prints them readably.
inline std::string EnTexte(const QStringList& lignes)
{
    return lignes.join(QLatin1Char('\n')).toStdString();
}

/// A word of a page with its box, in pixels at 96 per inch from the top left of the page.
struct TMotPdf
{
    int Page = 0;
    QString Texte;
    double Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
};

/// Every word of the document with its box, in page then reading order.
inline QList<TMotPdf> LireMotsPdf(const QString& fichier)
{
    const QString sortie = QString::fromUtf8(
        ExecuterPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                      QStringLiteral("UTF-8"), fichier, QStringLiteral("-")}));
    QList<TMotPdf> mots;
    static const QRegularExpression mot(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    const double echelle = 96.0 / 72.0;
    for (auto m = mot.globalMatch(sortie); m.hasNext();) {
        const auto r = m.next();
        if (r.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        TMotPdf m2;
        m2.Page = page;
        m2.Gauche = r.captured(1).toDouble() * echelle;
        m2.Haut = r.captured(2).toDouble() * echelle;
        m2.Droite = r.captured(3).toDouble() * echelle;
        m2.Bas = r.captured(4).toDouble() * echelle;
        QString texte = r.captured(5);
        texte.replace(QLatin1String("&quot;"), QLatin1String("\""));
        texte.replace(QLatin1String("&lt;"), QLatin1String("<"));
        texte.replace(QLatin1String("&gt;"), QLatin1String(">"));
        texte.replace(QLatin1String("&amp;"), QLatin1String("&"));
        m2.Texte = texte;
        mots.append(m2);
    }
    return mots;
}

/// The words of one page whose text is `texte`.
inline QList<TMotPdf> ChercherMotsPdf(const QList<TMotPdf>& mots, const QString& texte, int page = 0)
{
    QList<TMotPdf> trouves;
    std::copy_if(mots.begin(), mots.end(), std::back_inserter(trouves),
                 [&](const TMotPdf& m) { return m.Texte == texte && (page == 0 || m.Page == page); });
    return trouves;
}

/// One page rendered at 96 pixels per inch without anti-aliasing: one image pixel per canvas pixel.
inline QImage RendrePagePdf(const QString& fichier, int page)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("page"));
    ExecuterPoppler(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-aa"),
                     QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                     fichier, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
