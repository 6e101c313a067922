#pragma once

#include <string>

#include "framework/CommandTarget.h"

class CSingleDocTemplate;

// A document: here only the carrier of the path of what is open. It takes
// the Save (57603) and Save As (57604) commands.
class CDocument : public CommandTarget {
  public:
    CDocument();

    const std::string& GetPathName() const { return pathName_; }
    // Sets the path; the title becomes its file-name part.
    void SetPathName(const std::string& path);
    // Back to a new, untitled document.
    void SetUntitled();
    const std::string& GetTitle() const { return title_; }

    // Reads or writes the document's data; nothing by default.
    virtual void Serialize(bool storing);
    // Writes the document; false when it was not written.
    virtual bool OnSaveDocument(const std::string& path);

    // Save: to the document's own file when it exists and may be written,
    // else through the Save As dialog. Save As: always through the dialog.
    void OnFileSave();
    void OnFileSaveAs();
    // Saves to `path`, or to a path the Save As dialog asks for when `path`
    // is empty. A save that fails leaves whatever file it was aimed at alone.
    bool DoSave(const std::string& path);

    // The template that made the document: its document string gives the
    // Save As dialog's filter.
    void SetDocTemplate(CSingleDocTemplate* docTemplate) { docTemplate_ = docTemplate; }

  private:
    CSingleDocTemplate* docTemplate_ = nullptr;
    std::string pathName_;
    std::string title_ = "Untitled";
};
