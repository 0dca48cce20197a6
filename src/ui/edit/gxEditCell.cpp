#include "ui/edit/gxEditCell.h"

#include "ui/controls/ComboCompletion.h"

void FocusCellEditorLater(wxGrid& grid, int row, int column)
{
    wxGrid* target = &grid;
    grid.CallAfter(
        [target, row, column]
        {
            if (!target->IsCellEditControlShown() || target->GetGridCursorRow() != row ||
                target->GetGridCursorCol() != column)
                return;
            const wxGridCellEditorPtr editor(target->GetCellEditor(row, column));
            if (wxWindow* control = editor->GetWindow())
                control->SetFocus();
        });
}

// The toolkit reports a focus change only once it is idle: by then an editor left for another
// cell is hidden, and its late report must not end the edit of the cell that took over.
class gxEditCell::CFocusFilter : public wxEvtHandler
{
public:
    explicit CFocusFilter(wxWindow& control) : m_control(control)
    {
        Bind(wxEVT_KILL_FOCUS,
             [this](wxFocusEvent& event)
             {
                 if (m_control.IsShown())
                     event.Skip();
             });
    }

private:
    wxWindow& m_control;
};

void gxEditCell::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    m_control = new CComboCompletion(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxCB_SORT);
    wxGridCellEditor::Create(parent, id, evtHandler);
    m_control->PushEventHandler(new CFocusFilter(*m_control));
    // Ahead of the grid's own handling, which would throw the typed text away on Escape.
    m_control->Bind(wxEVT_CHAR_HOOK, &gxEditCell::OnCharHook, this);
}

gxEditCell::~gxEditCell()
{
    // The base class destroys the control after taking off its own handler, which must then be
    // on top again.
    if (m_control)
        m_control->PopEventHandler(true);
}

void gxEditCell::Destroy()
{
    if (m_control)
        m_control->PopEventHandler(true);
    wxGridCellEditor::Destroy();
}

CComboCompletion* gxEditCell::Combo() const
{
    return static_cast<CComboCompletion*>(m_control);
}

void gxEditCell::SetSize(const wxRect& rect)
{
    // The combo box needs more height than a row has: it grows downwards over the next row.
    wxRect cell = rect;
    cell.height = std::max(rect.height, m_control->GetBestSize().y);
    // A narrow column (Q, Unit) would leave the box its button and no room for the text typed: it
    // grows to the right, over the next column, to hold a quantity such as "12 3/4" in full.
    cell.width = std::max(rect.width, Combo()->GetSizeFromTextSize(Combo()->GetTextExtent("88 8/88 ").x).x);
    wxGridCellEditor::SetSize(cell);
}

void gxEditCell::BeginEdit(int row, int col, wxGrid* grid)
{
    m_initial = grid->GetCellValue(row, col);
    m_value = m_initial;
    CComboCompletion* combo = Combo();
    combo->KeepTypedCase(m_grid.IsUnitColumn(col));
    combo->Clear();
    if (const panlark::CFillRows* list = m_grid.EditorList(col))
        for (const panlark::CFillRow& item : *list)
            combo->Append(item.text);
    combo->ChangeValue(m_initial);
    combo->SelectAll();
    combo->SetFocus();
}

bool gxEditCell::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval)
{
    const wxString typed = Combo()->GetValue();
    if (typed == m_initial)
        return false;
    m_value = typed;
    if (newval)
        *newval = typed;
    return true;
}

void gxEditCell::ApplyEdit(int row, int col, wxGrid* grid)
{
    grid->GetTable()->SetValue(row, col, m_value);
}

void gxEditCell::Reset()
{
    Combo()->ChangeValue(m_initial);
}

wxString gxEditCell::GetValue() const
{
    return Combo()->GetValue();
}

void gxEditCell::OnCharHook(wxKeyEvent& event)
{
    using panlark::GridKey;
    const int key = event.GetKeyCode();
    const bool ctrl = event.ControlDown();
    GridKey move;
    switch (key)
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        move = GridKey::Enter;
        break;
    case WXK_ESCAPE:
        move = GridKey::Escape;
        break;
    case WXK_UP:
        move = GridKey::Up;
        break;
    case WXK_DOWN:
        move = GridKey::Down;
        break;
    case WXK_TAB:
        move = event.ShiftDown() ? GridKey::ShiftTab : GridKey::Tab;
        break;
    case WXK_PAGEUP:
        move = GridKey::PageUp;
        break;
    case WXK_PAGEDOWN:
        move = GridKey::PageDown;
        break;
    case WXK_HOME:
    case WXK_END:
        if (!ctrl)
        {
            event.Skip();
            return;
        }
        move = key == WXK_HOME ? GridKey::CtrlHome : GridKey::CtrlEnd;
        break;
    default:
        event.Skip();
        return;
    }
    // Moving ends this edit, which hides the control whose key this is: move once it is done.
    IGridCellHost* host = &m_grid;
    m_grid.HostGrid().CallAfter([host, move] { host->OnEditorKey(move); });
}
