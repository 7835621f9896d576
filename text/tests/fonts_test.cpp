// The font substitutions must hold on their own, without the distribution's
// fontconfig aliases: the check runs in a child process under a minimal fonts.conf.
#include "text/fonts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>

#include "text/tests/child_process.h"

namespace {
constexpr char kChildVariable[] = "KALVERO0_FONTS_CHILD";
}

TEST(Fonts, SubstitutionsResolveWithoutTheSystemAliases) {
    if (qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "in the child";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile conf(dir.filePath("fonts.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>%1</cachedir>\n"
                       "</fontconfig>\n")
            .arg(dir.filePath("cache"))
            .toUtf8());
    conf.close();

    const ChildRun run = RunThisBinary(
        "FontsChild.*", {{"FONTCONFIG_FILE", conf.fileName()}, {kChildVariable, "1"}});
    const QString& output = run.output;
    EXPECT_EQ(run.exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The controls and boxes ask for the face a missing family is drawn in, an installed
// family for itself, and a family with neither for itself (Qt falls back as it will).
TEST(Fonts, InstalledFamilyIsTheFaceDrawn) {
    const std::pair<QString, QString> cases[] = {
        {"Comic Sans MS", "Comic Neue"},          {"Times New Roman", "Liberation Serif"},
        {"MS Sans Serif", "Liberation Sans"},     {"Liberation Serif", "Liberation Serif"},
        {"No Such Family 0", "No Such Family 0"},
    };
    for (const auto& [asked, drawn] : cases) {
        // Qt keeps substitutes in lower case; families match in any case.
        EXPECT_EQ(InstalledFamily(asked).compare(drawn, Qt::CaseInsensitive), 0)
            << asked.toStdString() << ": " << InstalledFamily(asked).toStdString();
        // The same face either way.
        const QString direct = QFontInfo(QFont(InstalledFamily(asked), 12)).family();
        EXPECT_EQ(direct.compare(QFontInfo(QFont(asked, 12)).family(), Qt::CaseInsensitive), 0)
            << asked.toStdString() << ": " << direct.toStdString();
    }
}

TEST(FontsChild, ComicSansAndTimesResolveToTheirSubstitutes) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by Fonts.SubstitutionsResolveWithoutTheSystemAliases";
    // The minimal configuration really lacks the alias: without the substitution
    // the face falls back to something else.
    const QStringList installed = QFont::substitutes("Comic Sans MS");
    QFont::removeSubstitutions("Comic Sans MS");
    EXPECT_NE(QFontInfo(QFont("Comic Sans MS", 11)).family(), "Comic Neue");
    QFont::insertSubstitutions("Comic Sans MS", installed);

    EXPECT_EQ(QFontInfo(QFont("Comic Sans MS", 12)).family(), "Comic Neue");
    EXPECT_EQ(QFontInfo(QFont("Times New Roman", 12)).family(), "Liberation Serif");
    QFont italic("Times New Roman", 12);
    italic.setItalic(true);
    EXPECT_EQ(QFontInfo(italic).family(), "Liberation Serif");
    EXPECT_TRUE(QFontInfo(italic).italic());
    EXPECT_EQ(QFontInfo(QFont("MS Sans Serif", 12)).family(), "Liberation Sans");
}
