// The main window as it opens, and the alias list that FormCreate fills. Each test runs
// in a process of its own, so each can hand the driver manager its own data sources.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/panel.h"
#include "app/rx_label.h"
#include "app/sorted_combo_box.h"
#include "catalogue/testing/odbc_config.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/driver_manager.h"
#include "grid/db_grid.h"
#include "zadovidedev/tests/form_fixture.h"

namespace {

using catalogue::testing::DataSource;
using catalogue::testing::OdbcConfig;

QStringList itemsOf(const app::SortedComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

DataSource alias(const QString& name, const QString& driver = "Sybase SQL Anywhere 5.0") {
    return DataSource(name, catalogue::testing::fixtureDatabase("good"), std::nullopt, driver);
}

TEST(MainWindow, OpensWithItsStoredLayoutAndNothingChosen) {
    OdbcConfig config({alias("Sales")});
    ErrorBoxes boxes;
    auto form = makeForm();
    EXPECT_EQ(frmTAVUDef, form.get());
    EXPECT_EQ(form->windowTitle(), "TAVU Printer");
    EXPECT_EQ(form->size(), QSize(501, 415));
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 501, 415));
    EXPECT_EQ(form->Panel2->geometry(), QRect(88, 8, 279, 399));
    EXPECT_EQ(form->wwDBGrid1->geometry(), QRect(8, 64, 262, 156));
    EXPECT_EQ(form->btnTblSelect->geometry(), QRect(9, 64, 106, 25));

    const std::pair<QWidget*, QString> captions[] = {
        {form->btnTblSelect, "Print Table(s)"},
        {form->Button3, "Print Procedure(s)"},
        {form->chkColumnSort, "Sort columns"},
        {form->chkPreview, "Preview Print"},
        {form->Label5, "Alias"},
        {form->Label6, "Tables"},
        {form->Label8, "Stored Procedures"},
        {form->Label1, "Ver. 1.0"},
        {form->Label7, "Select an alias."},
    };
    for (const auto& [widget, caption] : captions) {
        SCOPED_TRACE(caption.toStdString());
        if (auto* b = qobject_cast<QAbstractButton*>(widget))
            EXPECT_EQ(b->text(), caption);
        else
            EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), caption);
    }
    EXPECT_EQ(form->Label3->text().size(), 160);
    EXPECT_FALSE(form->chkColumnSort->isChecked());
    EXPECT_FALSE(form->chkPreview->isChecked());

    EXPECT_EQ(itemsOf(form->AliasCombo), QStringList{"Sales"});
    EXPECT_EQ(form->AliasCombo->text(), "");
    EXPECT_FALSE(form->Database1->connected());
    EXPECT_FALSE(form->wwTableQ->active());
    EXPECT_FALSE(form->wwStoredProcQ->active());
    EXPECT_TRUE(boxes.texts.isEmpty());

    // Enlarging the window adds panel area; the columns stay.
    form->show();
    form->resize(800, 600);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(form->Panel3->geometry(), QRect(368, 8, 124, 399));
}

TEST(MainWindow, TabVisitsTheControlsInTheirStoredOrder) {
    OdbcConfig config({alias("Sales")});
    ErrorBoxes boxes;
    auto form = makeForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->AliasCombo);
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"wwDBGrid1", "wwDBGrid2", "btnTblSelect", "Button3",
                                    "chkPreview", "chkColumnSort", "AliasCombo"}));
}

TEST(AliasList, OffersOnlyExactDriverNamesInAlphabeticalOrder) {
    // Listed in reverse order; near misses of the driver name are left out.
    OdbcConfig config({
        alias("zeta"),
        alias("Mid"),
        alias("case", "sybase sql anywhere 5.0"),
        alias("noversion", "Sybase SQL Anywhere"),
        alias("extra", "Sybase SQL Anywhere 5.0 Extra"),
        alias("prefix", "X Sybase SQL Anywhere 5.0"),
        alias("Alpha"),
    });
    ErrorBoxes boxes;
    auto form = makeForm();
    EXPECT_EQ(itemsOf(form->AliasCombo), (QStringList{"Alpha", "Mid", "zeta"}));
    EXPECT_EQ(form->AliasCombo->currentIndex(), -1);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(AliasList, AnAliasThatCannotBeDescribedEndsTheFilling) {
    OdbcConfig config({
        alias("first"),
        alias("second", "SQLite3 ODBC Driver"),
        DataSource("broken", catalogue::testing::fixtureDatabase("good"), std::nullopt, ""),
        alias("fourth", "SQLite3 ODBC Driver"),
        alias("fifth"),
    });
    ErrorBoxes boxes;
    auto form = makeForm();
    EXPECT_EQ(boxes.texts, QStringList{"Invalid alias name broken."});
    EXPECT_EQ(boxes.titles, QStringList{"TAVU Printer"});
    EXPECT_EQ(itemsOf(form->AliasCombo), QStringList{"first"});
}

TEST(AliasList, AMissingEngineShowsTheStartFailureAndAnEmptyList) {
    OdbcConfig config({alias("Sales")});
    engine::setDriverManagerLibrary(QStringLiteral("/nonexistent/libodbc.so.2"));
    ErrorBoxes boxes;
    auto form = makeForm();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(
        QRegularExpression("^An error occurred while attempting to initialize the Borland Database "
                           "Engine \\(error \\$[0-9A-F]{4,}\\)$")
            .match(boxes.texts.front())
            .hasMatch())
        << boxes.texts.front().toStdString();
    EXPECT_EQ(form->AliasCombo->count(), 0);
}

TEST(AliasList, NamesOutsideAsciiRoundTrip) {
    OdbcConfig config({alias(QString::fromUtf8("Kräftë Säles")), alias("Plain")});
    ErrorBoxes boxes;
    auto form = makeForm();
    EXPECT_EQ(itemsOf(form->AliasCombo), (QStringList{QString::fromUtf8("Kräftë Säles"), "Plain"}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

}  // namespace
