// The document's dialogs and focus-driven commands: the library member dialog, the error list
// with its printout, Copy and Paste on the focused window, and committing the focused field.
#include "contract/checks/error_list.h"
#include "contract/records/contract.h"
#include "editor/core/item_copy_text.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/document_commands.h"
#include "editor/qt/error_list_dialog.h"
#include "editor/qt/focused_field.h"
#include "editor/qt/library_member_dialog.h"
#include "testsupport/temp_folder.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace editor;

namespace {

// A text field whose focus-change path accepts or refuses its text.
class CheckedField : public QLineEdit, public CommittableField {
 public:
  explicit CheckedField(QWidget* pParent) : QLineEdit(pParent) {}
  // The call is counted before the answer is given, so a refused commit shows in m_nCommits just
  // as an accepted one does.
  bool CommitEdit() override {
    ++m_nCommits;
    return m_bAccepts;
  }
  bool m_bAccepts = true;
  int m_nCommits = 0;
};

// A window with the widgets whose focus the commands look at.
struct FocusWindow {
  // The widgets are children of the window, directly or through it, so the raw pointers stay valid
  // exactly as long as this struct and nothing here deletes them.
  FocusWindow() : layout(new QVBoxLayout(&window)) {
    edit = new QLineEdit("copied text", &window);
    combo = new QComboBox(&window);
    // Adding to an empty combo box makes the first entry current, so "Acme Paving" is the text a
    // copy finds without any selection being made.
    combo->addItems({"Acme Paving", "Other"});
    tree = new QTreeWidget(&window);
    contractItems = new QTreeWidgetItem(tree, QStringList("Contract Items"));
    other = new QTreeWidgetItem(tree, QStringList("Subcontractors"));
    field = new CheckedField(&window);
    // The casts give the braced list one element type; four different pointer types would not
    // deduce.
    for (QWidget* widget : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(tree),
                            static_cast<QWidget*>(field)}) {
      layout->addWidget(widget);
    }
    // Activation is just a request to the window system. A test has to wait until the window is
    // active before it relies on setFocus().
    window.show();
    window.activateWindow();
  }
  // Declared ahead of layout because members are initialised in declaration order and the layout's
  // initialiser takes this window's address.
  QWidget window;
  QVBoxLayout* layout;
  QLineEdit* edit;
  QComboBox* combo;
  QTreeWidget* tree;
  QTreeWidgetItem* contractItems;
  QTreeWidgetItem* other;
  CheckedField* field;
};

}  // namespace

// Qt Test runs each private slot as a test of its own. They build their own widgets and contracts,
// but the clipboard and the error list belong to the whole process.
class DocumentDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void theMemberDialogListsSortedNamesAndADoubleClickTakesOne() {
    LibraryMemberDialog dialog("Select Proposal", {"b.zvt", "A.zvt", "c.zvt"}, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Select Proposal"));
    QListWidget* list = dialog.MemberList();
    QCOMPARE(ControlIdOf(*list), kMemberListId);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QString("A.zvt"));
    QCOMPARE(list->item(2)->text(), QString("c.zvt"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing the dialog selects nothing: the member is empty until a row is clicked.
    QCOMPARE(dialog.SelectedMember(), std::string());
    QListWidgetItem* second = list->item(1);
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QPoint at = list->visualItemRect(second).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The choice can still be read after the dialog has closed. "b.zvt" was passed first but sorts
    // second, so a row index applied to the unsorted names would give "A.zvt" here.
    QCOMPARE(dialog.SelectedMember(), std::string("b.zvt"));
  }

  void theErrorListShowsTheMessagesInOrderPrintsOnlyByItsButtonAndClosesByEsc() {
    CContract contract;
    contract.pszContractID = strdup("C-100");
    // AddError takes no list argument, so entries land in shared state; starting it afresh makes
    // the count of 2 below hold.
    ResetErrorList(true);
    AddError(kSeverityError, 2, 20, "Subcontractor Error: Subcontractor Entry #3 is incomplete");
    AddError(kSeverityWarning, 0, 20, "A warning comes after");
    int nEntries = 0;
    ErrorEntry* const* ppEntries = GetErrorList(&nEntries);

    TempFolder folder;
    const QString pdf = QString::fromStdString(folder / "errors.pdf");
    int nChosen = 0;
    // Stands in for the system's print dialog: it counts each request and hands back a PDF
    // printer, or null for a cancel. It captures by reference, so nChosen and pdf are declared
    // before the dialog and outlive it.
    ErrorListDialog dialog(contract, ppEntries, nEntries, nullptr, [&](QWidget*) {
      ++nChosen;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return nChosen == 1 ? std::move(printer) : nullptr;  // the second time the user cancels
    });
    QCOMPARE(dialog.windowTitle(), QString("Pelquist Error List"));
    QCOMPARE(ControlIdOf(*dialog.MessageList()), kErrorListId);
    QCOMPARE(dialog.MessageList()->count(), 2);
    QCOMPARE(dialog.MessageList()->item(1)->text(), QString("A warning comes after"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.findChild<QPushButton*>("printErrors")->click();
    QCOMPARE(nChosen, 1);
    QVERIFY(dialog.isVisible());
    // A missing file also has size 0, so this one check covers both no file and an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
    dialog.findChild<QPushButton*>("printErrors")->click();  // the user cancels the print dialog
    QCOMPARE(nChosen, 2);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);  // Esc closes and prints nothing
    QCOMPARE(nChosen, 2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.close());  // so does the close box
    QCOMPARE(nChosen, 2);
    QVERIFY(!dialog.isVisible());
    dialog.show();
    // Clicks whatever button is not the print button, so the closing button needs no known name.
    // Accepted sets this way out apart from Esc, which left Rejected.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->objectName() != "printErrors") button->click();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(nChosen, 2);
    // Comes after the last use of ppEntries, which the dialog was built on.
    FreeErrorList();
  }

  // The steps share one clipboard, and each expected text differs from the one before it unless
  // the copy is meant to do nothing.
  void copyTakesWhatTheFocusedWindowHolds() {
    FocusWindow focus;
    QVERIFY(QTest::qWaitForWindowActive(&focus.window));
    CContract contract;
    contract.pszContractID = strdup("C-100");
    contract.m_Items.AddNew(-1)->pszLineNumber = strdup("0010");
    QClipboard* clipboard = QGuiApplication::clipboard();

    focus.edit->setFocus();
    focus.edit->selectAll();
    CopyFromFocus(&contract);
    QCOMPARE(clipboard->text(), QString("copied text"));

    focus.combo->setFocus();
    CopyFromFocus(&contract);
    QCOMPARE(clipboard->text(), QString("Acme Paving"));

    focus.tree->setFocus();
    // This row has nothing to copy, so the clipboard must keep the combo box's text from the
    // previous step.
    focus.tree->setCurrentItem(focus.other);
    CopyFromFocus(&contract);
    QCOMPARE(clipboard->text(), QString("Acme Paving"));
    focus.tree->setCurrentItem(focus.contractItems);
    CopyFromFocus(&contract);
    QCOMPARE(clipboard->text(), QString::fromStdString(ContractItemsCopyText(contract)));

    clipboard->setText("pasted");
    focus.edit->setFocus();
    // Emptied first, so the result is the pasted text alone and not an insertion into "copied
    // text".
    focus.edit->clear();
    PasteIntoFocus();
    QCOMPARE(focus.edit->text(), QString("pasted"));
  }

  void theFocusedFieldIsCommittedAndMayRefuse() {
    FocusWindow focus;
    QVERIFY(QTest::qWaitForWindowActive(&focus.window));
    // Created before any focus is set and used for both fields, so it has to look up the focused
    // widget at each call.
    FocusedFieldCommitter committer;
    focus.edit->setFocus();
    // A plain line edit is no CommittableField: with nothing to commit the call succeeds, and the
    // unfocused field is left alone.
    QVERIFY(committer.CommitPendingEdit());
    QCOMPARE(focus.field->m_nCommits, 0);
    focus.field->setFocus();
    QVERIFY(committer.CommitPendingEdit());
    focus.field->m_bAccepts = false;
    QVERIFY(!committer.CommitPendingEdit());
    // One accepted and one refused commit make 2; the call made while the plain edit had the focus
    // added none.
    QCOMPARE(focus.field->m_nCommits, 2);
  }
};

QTEST_MAIN(DocumentDialogsTest)
// The moc output is a generated file of the build tree.
#include <document_dialogs_test.moc>
