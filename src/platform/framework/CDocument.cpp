/*
 * Gives a document its Save and Save As commands. Both end in DoSave, which asks for a path
 * through the save dialog when it has none, then hands the path to OnSaveDocument. The dialog's
 * filter and owner come from the document's template when one is set. Without a template the
 * filter fields stay empty and the dialog has no owner.
 */
#include "framework/CDocument.h"

#include "framework/CSingleDocTemplate.h"
#include "framework/FileDialogs.h"
#include "system/FileAccess.h"

namespace {

// The command ids this document answers to, bound to handlers in the constructor.
constexpr unsigned kFileSaveCommand = 57603;
constexpr unsigned kFileSaveAsCommand = 57604;

// ".tif;.tiff" as the dialog's patterns, "*.tif *.tiff".
std::string PatternsOf(const std::string& extensions) {
    std::string patterns;
    size_t start = 0;
    // Using <= lets the piece after the last ';' be read. Empty pieces, such as those from ";;" or
    // a trailing ';', add nothing.
    while (start <= extensions.size()) {
        size_t end = extensions.find(';', start);
        if (end == std::string::npos) end = extensions.size();
        std::string extension = extensions.substr(start, end - start);
        if (!extension.empty()) patterns += (patterns.empty() ? "*" : " *") + extension;
        start = end + 1;
    }
    // With no extension at all, every file matches: "*".
    return patterns.empty() ? "*" : patterns;
}

}  // namespace

CDocument::CDocument() {
    BindCommand(kFileSaveCommand, [this] { OnFileSave(); });
    BindCommand(kFileSaveAsCommand, [this] { OnFileSaveAs(); });
}

void CDocument::OnFileSave() {
    // When IsWritableFile refuses the path, the empty string sends DoSave to the dialog, so Save
    // behaves as Save As.
    DoSave(IsWritableFile(pathName_) ? pathName_ : std::string());
}

void CDocument::OnFileSaveAs() {
    DoSave(std::string());
}

bool CDocument::DoSave(const std::string& path) {
    std::string target = path;
    if (target.empty()) {
        FileDialogRequest request{FileDialogRequest::Save, "Save As", "", ""};
        const CFrameWnd* owner = nullptr;
        if (docTemplate_ != nullptr) {
            request.filterName = docTemplate_->GetDocString(CSingleDocTemplate::filterName);
            request.pattern = PatternsOf(docTemplate_->GetDocString(CSingleDocTemplate::filterExt));
            owner = docTemplate_->LiveFrame();
        }
        std::optional<std::string> chosen = RunSaveFileDialog(owner, request);
        // Cancelling the dialog writes nothing, and DoSave returns false.
        if (!chosen.has_value()) return false;
        target = *chosen;
    }
    // A refused save is not cleaned up after: the file named may be one the
    // user already had, and it must survive untouched.
    return OnSaveDocument(target);
}

void CDocument::SetPathName(const std::string& path) {
    pathName_ = path;
    title_ = FileNamePart(path);
}

void CDocument::SetUntitled() {
    pathName_.clear();
    title_ = "Untitled";
}

void CDocument::Serialize(bool) {}

// The base writes nothing, so every save fails until a derived document overrides this.
bool CDocument::OnSaveDocument(const std::string&) {
    return false;
}
