/*
 * Checks that TExeInfo reports the running program's facts from the QCoreApplication version, name
 * and organisation. When no version is set, it falls back to a fixed placeholder text. The fixture
 * saves and restores these application-wide values, so each test sets the version itself before
 * building a TExeInfo or before calling GetVersionInfoOfApp. A table test covers the conversion of
 * a dotted version text to an integer.
 */
#include "DefGlobal.h"
#include "ExeInfo.h"
#include "Fichiers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace
{
// Sets the application's version, name and maker for one test and puts them back after it.
class ExeInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These values are global to the process, so TearDown writes them back and later tests see
        // the application as it was.
        FVersion = QCoreApplication::applicationVersion();
        FNom = QCoreApplication::applicationName();
        FOrganisation = QCoreApplication::organizationName();
        // Only the name and organisation are fixed here; the version is left to each test because
        // one test needs it empty.
        QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orvask"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(FVersion);
        QCoreApplication::setApplicationName(FNom);
        QCoreApplication::setOrganizationName(FOrganisation);
    }

    QString FVersion, FNom, FOrganisation;
};
} // namespace

TEST_F(ExeInfo, FaitsDuProgrammeEnCours)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.35"));
    const TExeInfo informations;
    EXPECT_EQ(informations.FileVersion(), QStringLiteral("2.1.0.35"));
    EXPECT_EQ(informations.ProductVersion(), QStringLiteral("2.1.0.35"));
    EXPECT_EQ(informations.FileVersionInt(), 2010035);
    EXPECT_EQ(informations.ProductName(), QStringLiteral("Vornelle"));
    EXPECT_EQ(informations.CompanyName(), QStringLiteral("Orvask"));
    const QFileInfo programme(QCoreApplication::applicationFilePath());
    EXPECT_EQ(informations.OriginalFileName(), programme.fileName());
    // The creation time is the executable's last modification time, converted to the TDateTime day
    // count.
    EXPECT_EQ(informations.FileCreation(), DateHeureEnDateTime(programme.lastModified()));
    EXPECT_EQ(informations.LegalCopyright(), QString());
    EXPECT_EQ(informations.Comments(), QString());
    // The published properties are those of the meta-object as well.
    EXPECT_EQ(informations.property("FileVersion").toString(), QStringLiteral("2.1.0.35"));

    // 16909056 is 0x01020300, which holds the numbers 1, 2, 3 and 0 of the Version text checked
    // next.
    EXPECT_EQ(informations.ComponentVersion(), 16909056u);
    EXPECT_EQ(informations.Version(), QStringLiteral("1.2.3.0"));
    EXPECT_EQ(informations.ComputerName(), LireNomOrdinateur());
    EXPECT_EQ(informations.TempDir(), RepertoireTemporaire);
    EXPECT_TRUE(informations.WindowsDir().isEmpty());
    const QString systeme = QSysInfo::prettyProductName().trimmed();
    // A blank product name from Qt is reported as Unknown, so OSName is not empty.
    EXPECT_EQ(informations.OSName(), systeme.isEmpty() ? QStringLiteral("Unknown") : systeme);
    EXPECT_FALSE(informations.OSName().isEmpty());
}

// Without a version the program has no version facts: the texts stay as they were made.
TEST_F(ExeInfo, SansVersionRienNEstLu)
{
    QCoreApplication::setApplicationVersion(QString());
    TExeInfo informations;
    for (const char* propriete : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                                  "LegalTradeMark", "OriginalFileName", "ProductName", "ProductVersion", "Comments"})
        EXPECT_EQ(informations.property(propriete).toString(), TExeInfo::TexteNonCharge()) << propriete;
    EXPECT_EQ(TExeInfo::TexteNonCharge(), QStringLiteral("Updated at run-time"));
    // FileCreation stays at zero as well.
    EXPECT_EQ(informations.FileCreation(), 0.0);

    // Another file than the running program has none either.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0"));
    // Version facts are read for the running program's own path; the other path tried here keeps
    // the placeholder.
    informations.GetVersionInfoOfApp(QStringLiteral("/bin/sh"));
    EXPECT_EQ(informations.FileVersion(), TExeInfo::TexteNonCharge());
    informations.GetVersionInfoOfApp(QCoreApplication::applicationFilePath());
    // A two-part version is padded with zeros to four parts.
    EXPECT_EQ(informations.FileVersion(), QStringLiteral("3.0.0.0"));

    // The program never renames the machine.
    const QString nom = informations.ReadComputerName();
    informations.WriteComputerName(QStringLiteral("autre-nom"));
    EXPECT_EQ(informations.ReadComputerName(), nom);
}

TEST(ExeInfoVersion, VersionEnEntier)
{
    const struct
    {
        const char* version;
        int entier;
    } cas[] = {
        {"2.1.0.35", 2010035},
        {"1.2.0.15", 1020015},
        {"1.0.3.7", 1000307},
        {"10.123.4.5", 10120405},
        {"7", 7},
        {"1.2", 102},
        {"", -1},
        {"a.b", -1},
        {"1..2", 102},
        {"99.99.99.99.99", -1},
        {"1.-2", -1},
    };
    // With fewer than four parts the last part keeps weight 1, so 1.2 gives 102. An empty part
    // between dots is skipped, as 1..2 shows. Five parts, a non-number or a negative part give -1.
    for (const auto& c : cas)
        EXPECT_EQ(TExeInfo::FileVersionEnEntier(QString::fromLatin1(c.version)), c.entier) << c.version;
}
