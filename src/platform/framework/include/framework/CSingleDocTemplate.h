#pragma once

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CScrollView;
class CommandTarget;
struct ResourceModule;

// Ties the one document, the main frame and the view together, and carries
// out every open: the road by which a path reaches the view.
class CSingleDocTemplate {
  public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CScrollView>()>;

    CSingleDocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                       ViewFactory makeView);
    ~CSingleDocTemplate();

    // Opens a path as the document: quotes dropped, made absolute; the same
    // document again only activates the window; a file that cannot be read
    // gets the file-error message and changes nothing. Otherwise the view's
    // initial update runs. Null when nothing was opened.
    CDocument* OpenDocumentFile(const std::string& path);

    // The path OpenDocumentFile opens for `given`: quotes dropped, made
    // absolute against the current folder.
    static std::string DocumentPathFor(const std::string& given);

    // A new, untitled document in the (possibly new) frame.
    CDocument* OpenNewDocument();

    // What to do then: the application ends its loop.
    void SetFrameGoneHandler(std::function<void()> handler) { onFrameGone_ = std::move(handler); }

    // The application ends the route of the frame's commands; the frame's
    // menu and accelerators come from the resources under ResourceId().
    void SetApplication(CommandTarget* application, const ResourceModule* resources) {
        application_ = application;
        resources_ = resources;
    }

    // The fields of the document string (the string with the template's
    // resource id), separated by line breaks.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    // One field of the document string; empty when it is not there.
    std::string GetDocString(DocStringIndex index) const;

    int ResourceId() const { return resourceId_; }
    CDocument* Document() const { return document_.get(); }
    CFrameWnd* Frame() const { return frame_.get(); }

    // The frame while its window exists, else null.
    CFrameWnd* LiveFrame() const;

  private:
    // The template's frame tells it here when its window is gone.
    void OnFrameDestroyed(CFrameWnd* frame);
    bool EnsureFrame();
    void InitialUpdate();

    int resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    std::unique_ptr<CDocument> document_;
    std::unique_ptr<CFrameWnd> frame_;
    std::function<void()> onFrameGone_;
    CommandTarget* application_ = nullptr;
    const ResourceModule* resources_ = nullptr;
};
