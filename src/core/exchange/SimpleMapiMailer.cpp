/*
 * Turns each mail call into the same recorded failure: all four go through Unavailable, which
 * stores the code and text that the getters later hand out.
 */
#include "core/exchange/SimpleMapiMailer.h"

#include "core/app/AppContext.h"

const wxString& CSimpleMapiMailer::NotAvailableText()
{
    static const wxString text = "Simple MAPI is not available on this platform.";
    return text;
}

bool CSimpleMapiMailer::Unavailable()
{
    m_lastResult = kMapiFailure;
    m_lastError = NotAvailableText();
    return false;
}

bool CSimpleMapiMailer::Logon(const wxString&, const wxString&)
{
    return Unavailable();
}

long CSimpleMapiMailer::ChooseRecipients(std::vector<wxString>*, std::vector<wxString>*)
{
    // The returned false is dropped because this call answers with a code, already set to
    // kMapiFailure; neither list is touched.
    Unavailable();
    return m_lastResult;
}

bool CSimpleMapiMailer::SendMail(const CSimpleMapiMessage&)
{
    return Unavailable();
}

bool CSimpleMapiMailer::ResolveName(const wxString&)
{
    return Unavailable();
}

namespace panlark
{

void SendSampleMapiMail(CAppContext& app)
{
    CSimpleMapiMailer mailer;
    if (!mailer.Logon(wxString(), wxString()))
        app.Prompt().Error(mailer.GetLastErrorText());
}

} // namespace panlark
