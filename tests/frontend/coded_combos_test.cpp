// The codes beside the list combos of the register forms: a stored code
// the list lacks is kept, never turned into an empty code.
#include <gtest/gtest.h>

#include <QComboBox>

#include "aplicacao_gtest.h"
#include "frontend/coded_combos.h"

namespace {

const QStringList kCodigos{"10", "40"};
const QStringList kTextos{"10-SSP", "40-ORGAOS MILITARES"};

}  // namespace

TEST(CodedCombos, AStoredCodeMissingFromTheListIsShownAndKept)
{
    for (const bool editavel : {true, false}) {
        SCOPED_TRACE(editavel ? "editable" : "drop-down list");
        QComboBox c;
        c.setEditable(editavel);
        CodedCombos listas;
        listas.fill(&c, kCodigos, kTextos);

        listas.show(&c, "40");
        EXPECT_EQ(c.currentText(), "40-ORGAOS MILITARES");
        EXPECT_EQ(listas.code(&c), "40");
        EXPECT_FALSE(listas.showsKeptCode(&c));

        listas.show(&c, "71");
        EXPECT_EQ(c.currentText(), "71");
        EXPECT_EQ(listas.code(&c), "71");
        EXPECT_TRUE(listas.isItem(&c));
        EXPECT_TRUE(listas.showsKeptCode(&c));
        EXPECT_EQ(c.count(), 3);

        // A text of the caller's for the kept code.
        listas.show(&c, "99", "SEM CONSELHO");
        EXPECT_EQ(c.currentText(), "SEM CONSELHO");
        EXPECT_EQ(listas.code(&c), "99");
        EXPECT_EQ(c.count(), 3);  // the previous kept code went

        // Choosing an item of the list, or emptying the combo, lets it go.
        c.setCurrentIndex(0);
        EXPECT_EQ(listas.code(&c), "10");
        EXPECT_EQ(c.count(), 2);
        EXPECT_EQ(listas.codes(&c), kCodigos);
        listas.show(&c, "71");
        c.setCurrentIndex(-1);
        EXPECT_EQ(listas.code(&c), "");
        EXPECT_EQ(c.count(), 2);

        // An empty code chooses nothing; filling again starts afresh.
        listas.show(&c, "71");
        listas.show(&c, "");
        EXPECT_EQ(c.currentIndex(), -1);
        EXPECT_EQ(c.count(), 2);
        listas.show(&c, "71");
        listas.fill(&c, kCodigos, kTextos);
        EXPECT_EQ(c.count(), 2);
        EXPECT_EQ(listas.code(&c), "");
    }
}

TEST(CodedCombos, TypedTextIsCodedOnlyWhenItNamesAnItem)
{
    QComboBox c;
    c.setEditable(true);
    CodedCombos listas;
    listas.fill(&c, kCodigos, kTextos);
    listas.show(&c, "71");
    c.setEditText("71-OUTRO");
    EXPECT_EQ(listas.code(&c), "");
    EXPECT_FALSE(listas.isItem(&c));
    EXPECT_FALSE(listas.showsKeptCode(&c));
    c.setEditText("40-ORGAOS MILITARES");
    EXPECT_EQ(listas.code(&c), "40");
}
