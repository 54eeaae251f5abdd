// SPDX-License-Identifier: GPL-3.0-or-later
// The running entry form: a stored view turned into controls on a parent, the current row of a
// dataset shown in them, initial values filled in, the controls written back into the row, and
// the view's actions run when a control is clicked, double-clicked, entered or Return is pressed
// in it. The loader is the model of the form: one control record per component with every rule;
// widgets mirror it through FormView. It never posts the dataset; its caller does.
#pragma once

#include "controls/grid/FormDataSet.h"
#include "views/EditPickers.h"
#include "views/FormControl.h"
#include "views/ViewModel.h"

#include <QHash>
#include <memory>
#include <vector>

namespace pelor::views {

class OptionLibrary;

struct TAliasRecord {
    QString Alias;
    QString Expr;
};

class TVFMLoader {
public:
    explicit TVFMLoader(ViewContext& ctx, FormView* view = nullptr);
    virtual ~TVFMLoader();
    TVFMLoader(const TVFMLoader&) = delete;
    TVFMLoader& operator=(const TVFMLoader&) = delete;

    void setView(FormView* view) { m_view = view; }
    ViewContext& context() const { return m_ctx; }

    // Offsets added to every control's position.
    int Left = 0;
    int Top = 0;
    // Test mode of the designer: expressions give placeholders, nothing is added to other tables.
    bool ForTest = false;
    // Query mode: only visible components, read-only ones usable, memos and pickers disabled,
    // the parent shrunk to the components.
    bool ForQuery = false;
    FormDataSet* Query = nullptr;  // not owned
    QString LibCode;
    int LibType = ltUnknown;
    // 0: the dataset's fields are the view query's column expressions; else its Chinese names.
    int qryType = 0;
    // The input method asked for every text control.
    QString Ime;

    bool ReadOnly() const { return m_readOnly; }
    // Before CreateControls it decides whether events are bound; afterwards only a change acts,
    // enabling or disabling the controls.
    void SetReadOnly(bool flag);
    bool ChangeParentSize() const { return m_changeParentSize; }
    void SetChangeParentSize(bool flag);

    // The parent: its client size, whether it is a form (its caption then becomes the view's)
    // and whether a form holds it (without one the focus cannot move). The widgets set them.
    int ParentWidth = 0;
    int ParentHeight = 0;
    bool ParentIsForm = false;
    bool ParentOnForm = true;
    QString ParentCaption;
    int ScreenWidth = 1024;
    int ScreenHeight = 768;

    TViewRecord& View() { return *m_viewRecord; }
    TComponentList& ComponentsList() { return m_components; }
    // The controls in creation order.
    const std::vector<std::unique_ptr<FormControl>>& Controls() const { return m_controls; }
    FormControl* ControlOf(const TComponentRecord* comp) const;
    TComponentRecord* ComponentOf(const FormControl* c) const;
    FormControl* Control(const QString& name) const;
    // The control that has the focus; none while the parent has it.
    FormControl* Focused() const { return m_focus; }
    int ControlCounter() const { return m_counter; }
    const QList<TAliasRecord>& Aliases() const { return m_aliases; }

    // The title controls of the indexing: the memo of the component MEM_题名, the edit Edt_TITLE.
    FormControl* TitleEdit = nullptr;
    FormControl* TitleMemo = nullptr;
    QString ClassPath;
    // Who answers the pickers of the special edits; without one the double click does nothing.
    ClassificationPicker* ClassPicker = nullptr;        // not owned
    StoreroomLocationPicker* StoreroomPicker = nullptr;  // not owned

    // The help of the special edits: the classification picker and indexing, the subject-term
    // indexing and the storeroom location picker.
    void PickClassification(FormControl& edit);
    void AutoIndexClass(FormControl& edit, TComponentRecord* comp);
    void IndexSubjectTerms(FormControl& edit);
    void PickStoreroomPlace(FormControl& edit);
    // The class codes from the top down to class did, joined by ".".
    QString BuildClassPath(int did);
    // The trimmed text of the title memo, else of the title edit; empty without either.
    QString TitleText() const;

    void ClearComponents();
    bool LoadView();
    void ParseSqlAliases();
    QString FieldOfAlias(const QString& field) const;
    QString AliasToExpr(const QString& alias) const;
    QString ExprToAlias(const QString& expr) const;
    int ComponentIndex(const QString& name) const;
    int ControlIndex(const QString& name) const;

    void CreateControls();
    void SetTabOrder();
    void ReadRecord();
    void ReadIncrementFields(const QStringList& fields, const QStringList& rules);
    void ApplyInitialValues();
    bool WriteRecord();
    QString ControlValue(const TComponentRecord* comp) const;
    void SetControlValue(const QString& value, const TComponentRecord* comp);
    void CompleteCombo(FormControl& c);
    bool CheckTypedValue(FormControl& c);
    void JumpTo(const QString& name);

    // Expressions, sums and string rules; syntax errors raise ViewError.
    QString EvaluateExpression(const QString& expr);
    void SetValueExpr(const QString& expr, const TComponentRecord* comp);
    QString SumExpression(const QString& expr);
    void RunSum(const QString& expr, const TComponentRecord* comp);
    QString EvaluateStrRule(const QString& table, const QString& field, const QString& rule);
    QString EvaluateActionTerms(const QString& word, const QString& argument);

    // What the widgets hand back. The events run only when they were bound at creation.
    void Click(FormControl* c);
    void DblClick(FormControl* c);
    void Enter(FormControl* c);
    // True when the key is swallowed.
    bool KeyPress(FormControl* c, int key);
    // Leaving an edit: false when the typed value was refused (the focus is back on it).
    bool Exit(FormControl* c);
    void TextTyped(FormControl* c, const QString& text);
    void ItemChosen(FormControl* c, int index);
    void DateChosen(FormControl* c, const QDateTime& value);
    void FocusTaken(FormControl* c) { m_focus = c; }

    // Runs the lines of one event in the component's name; the result of the last line.
    bool RunActions(const QStringList& lines, TComponentRecord* comp);

    static constexpr int kReturn = 13;

    // Runs one action; true for the codes this form knows (CALL and 0 answer false).
    virtual bool ExecuteAction(int code, const QString& argument, TComponentRecord* comp);
    virtual bool DoReturn(FormControl* control, TComponentRecord* comp);

protected:
    virtual void DoClick(FormControl* sender);
    virtual void DoDblClick(FormControl* sender);
    // True when the key is swallowed.
    virtual bool DoKeyPress(FormControl* sender, int key);
    virtual void DoEnter(FormControl* sender);
    // The points where the edits of special fields get their help: a double click that the
    // field handles itself (true: the component's double-click actions do not run), and Return
    // in the edit of the field 分类号.
    virtual bool FieldDblClick(FormControl& edit);
    virtual void ClassIndexReturn(FormControl& edit, TComponentRecord* comp);

    void changed(FormControl& c) const;
    void focus(FormControl* c);

private:
    struct LibRows;
    FormControl& newControl(int kind, TComponentRecord& comp, const QString& name);
    void createControl(TComponentRecord& comp);
    void fillComboItems(FormControl& c, TComponentRecord& comp);
    LibRows* libraryRows(const QString& paramLib, const TViewRecord* view);
    void setFieldSettings(FormControl& c, TComponentRecord& comp);
    // The hint, help cursor and read-only state of the special edits.
    void setEditHelp(FormControl& c);
    // The special field an edit is bound to (see EditHelp.cpp); 0 for none.
    int helpFieldOf(const FormControl& c) const;
    void setClassName(const QString& name);
    void readField(FormControl& c, int index, const FormField& field);
    void showFieldMismatch() const;
    QString controlText(const FormControl& c) const;
    FormControl* namedControl(const QString& name) const;
    QString termValue(const QString& raw);
    QString fieldTerm(const QString& term);
    QString actionTerm(int code, const QString& term);
    void addIntoDatabase(const QString& table, const QString& field, const QString& value);
    void checkTable(const QString& table, const QString& column) const;
    // The dataset field of a component, found once per CreateControls.
    QString fieldOf(const TComponentRecord& comp) const;
    bool modeWithoutData() const { return ForTest || ForQuery; }

    ViewContext& m_ctx;
    FormView* m_view;
    std::unique_ptr<TViewRecord> m_viewRecord;
    TComponentList m_components;
    std::vector<std::unique_ptr<FormControl>> m_controls;
    // The first control of each name, case folded: every edit placed checks its name.
    QHash<QString, FormControl*> m_byName;
    QHash<const TComponentRecord*, FormControl*> m_controlOf;
    QHash<const FormControl*, TComponentRecord*> m_componentOf;
    QHash<const TComponentRecord*, QString> m_fieldOf;
    QList<TAliasRecord> m_aliases;
    QHash<QString, QString> m_exprOf;  // the first expression of each alias
    int m_counter = 0;
    bool m_initPass = false;
    bool m_readOnly = false;
    bool m_changeParentSize = false;
    FormControl* m_focus = nullptr;
    // The parameter libraries read by the current CreateControls, by name.
    QHash<QString, std::shared_ptr<LibRows>> m_libs;
};

}  // namespace pelor::views
