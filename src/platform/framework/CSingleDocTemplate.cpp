#include "framework/CSingleDocTemplate.h"

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CScrollView.h"
#include "framework/FileDialogs.h"
#include "framework/InvalidArgumentReport.h"
#include "framework/MessageBox.h"
#include "framework/ResourceModule.h"
#include "system/FileAccess.h"
#include "system/InvalidArgument.h"

namespace {

// Paths handed over by other programs may come quoted: a leading double quote
// is dropped and the text is cut at its last one. A path that does not start
// with a quote is taken as it is, since a file name may hold quotes here.
std::string WithoutQuotes(std::string path) {
    if (path.empty() || path.front() != '"') return path;
    path.erase(0, 1);
    size_t quote = path.rfind('"');
    if (quote != std::string::npos) path.erase(quote);
    return path;
}

void ReportFileError(const CFrameWnd* owner, const std::string& path) {
    ShowMessageBox(owner, "Cannot open the file \"" + path + "\".", MB_ICONEXCLAMATION);
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(int resourceId, DocumentFactory makeDocument,
                                       FrameFactory makeFrame, ViewFactory makeView)
    : resourceId_(resourceId),
      makeDocument_(std::move(makeDocument)),
      makeFrame_(std::move(makeFrame)),
      makeView_(std::move(makeView)) {}

// The frame goes first: its view may still look at the document.
CSingleDocTemplate::~CSingleDocTemplate() {
    frame_.reset();
}

bool CSingleDocTemplate::EnsureFrame() {
    if (frame_ != nullptr && frame_->IsWindowAlive()) return true;
    if (document_ == nullptr) {
        document_ = makeDocument_();
        document_->SetDocTemplate(this);
    }
    auto frame = makeFrame_();
    FrameOwnerCalls owner{
        [this](const std::string& path) { OpenDocumentFile(path); },
        [this](CFrameWnd* gone) { OnFrameDestroyed(gone); },
    };
    CreateContext context{makeView_, document_.get(), owner, application_, resources_, resourceId_};
    if (!frame->LoadFrame(context)) return false;
    frame_ = std::move(frame);
    return true;
}

std::string CSingleDocTemplate::DocumentPathFor(const std::string& given) {
    return AbsolutePath(WithoutQuotes(given));
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& given) {
    std::string path = DocumentPathFor(given);
    if (document_ != nullptr && frame_ != nullptr && frame_->IsWindowAlive() &&
        !document_->GetPathName().empty() && document_->GetPathName() == path) {
        frame_->ActivateFrame();
        return document_.get();
    }
    if (path.empty() || !CanOpenForReading(path)) {
        ReportFileError(LiveFrame(), path.empty() ? given : path);
        return nullptr;
    }
    if (!EnsureFrame()) return nullptr;
    document_->Serialize(false);
    document_->SetPathName(path);
    NoteDocumentOpened(path);
    frame_->DelayUpdateFrameTitle();
    InitialUpdate();
    return document_.get();
}

CDocument* CSingleDocTemplate::OpenNewDocument() {
    if (!EnsureFrame()) return nullptr;
    document_->SetUntitled();
    frame_->DelayUpdateFrameTitle();
    InitialUpdate();
    return document_.get();
}

// An invalid argument raised by the view leaves its update unfinished; it is
// reported here and the open carries on.
void CSingleDocTemplate::InitialUpdate() {
    CScrollView* view = frame_->GetActiveView();
    if (view == nullptr) return;
    try {
        view->OnInitialUpdate();
    } catch (const InvalidArgumentError&) {
        ReportInvalidArgument(frame_.get());
    }
}

void CSingleDocTemplate::OnFrameDestroyed(CFrameWnd* frame) {
    if (frame == frame_.get() && onFrameGone_) onFrameGone_();
}

CFrameWnd* CSingleDocTemplate::LiveFrame() const {
    return frame_ != nullptr && frame_->IsWindowAlive() ? frame_.get() : nullptr;
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    if (resources_ == nullptr) return std::string();
    std::string text = resources_->LoadString(static_cast<unsigned>(resourceId_));
    size_t start = 0;
    for (int field = 0; field < index; ++field) {
        start = text.find('\n', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
}
