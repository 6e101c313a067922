#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "book/PageList.h"
#include "engine/mvImage.h"
#include "framework/CScrollView.h"
#include "graphics/PagesAhead.h"

class WorkFolders;

// The reader view: owns the open comic (its archive path and pages) and the
// display engine that shows it.
class CPanelvueView : public CScrollView {
  public:
    // The work folders of every unpacking are remembered in `workFolders`,
    // which the application owns and deletes at close. `infoText` is the
    // application's book title, shown by the book information command.
    CPanelvueView(WorkFolders& workFolders, const std::string& infoText);
    ~CPanelvueView() override;

    void OnInitialUpdate() override;

    // Checks the path's name, unpacks the archive (when `unpack`), hands the
    // pages to a fresh engine layout and shows the first page fitted.
    // False when the name was rejected.
    bool OpenComic(const std::string& path, bool unpack);

    // The view's readiness test, made before anything touches the engine.
    bool EngineReady() const;

    // Writes the comic's name into the main window's title and the page size
    // and number into the status bar's message pane. 0 (and nothing
    // written) while no comic is open, else 1.
    int UpdateStatusText();

    // The comic's file name and the page shown of how many ("book.cbz, page
    // 3 of 24"), from the engine as it stands, whichever way the page was
    // reached; with no comic shown, a text that says so.
    std::string AccessibleName() const override;

    // Shows page `index` of the open comic's page list again, fitted to the
    // window, without unpacking anything; the engine, the thumb, the title
    // and the status line all stand on that page, and it becomes currentPage.
    // Needs an engine and pages; an index outside the list does nothing.
    void ShowPage(int index);

    // The page and zoom commands: each step updates the status line.
    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();
    void OnZoomIn();
    void OnZoomOut();
    // The same steps without a status update, and a fresh fit.
    void OnNextImage();
    void OnPreviousImage();
    void OnFitToWindow();
    // The first and last page again, through ShowPage.
    void OnShowFirstPage();
    void OnShowLastPage();
    // The properties of the file of currentPage, which may differ from the
    // page on screen.
    void OnFileProperties();
    // The book information dialog, with the application's title, over an open comic.
    void OnBookInformation();

    // Full screen with a comic shown. Never entered twice: a second entry
    // would lose the rectangle and menu to return to.
    void OnFullScreen();
    // Full screen as above, and a page turn every five seconds; also
    // without a comic, when the turns begin once one is open.
    void OnSlideShow();
    // Each tick of the slide show turns to the next page, from the last to
    // the first.
    void OnTimer(uintptr_t id) override;
    // Moves currentPage to `index`, the first page after the last and the
    // last before the first, and shows that page.
    void ShowPageAt(int index);

    bool IsFullScreen() const { return fullScreen; }
    uintptr_t SlideTimer() const { return slideTimer; }
    // The slide show's timer and its period.
    static constexpr uintptr_t kSlideTimerId = 1;
    static constexpr unsigned kSlidePeriodMs = 5000;

    int CurrentPage() const { return currentPage; }

    mvImage* Engine() const { return engine.get(); }
    // The neighbours of the page on screen, made ready on their thread.
    PagesAhead& PagesMadeAhead() { return pagesAhead_; }
    const std::string& ArchivePath() const { return archivePath; }
    const PageList& Pages() const { return pages; }

  protected:
    void OnDraw() override;
    bool OnEraseBkgnd() override;
    void OnSize(int width, int height) override;
    void OnKeyDown(int virtualKey) override;
    void OnMouseWheel(int delta) override;
    void OnVScroll(int code, int position) override;
    void OnHScroll(int code, int position) override;
    // The window closed: the pages made ahead are let go and their thread
    // ends, while the program ends with its window.
    void OnDestroy() override;
    bool OnPreparePrinting(PrintInfo& info) override;
    void OnPrepareDC(PrintDevice& dc, PrintInfo& info) override;
    void OnPrint(PrintDevice& dc, PrintInfo& info) override;

  private:
    // The view goes out of sight while the frame changes around it, so that
    // it is laid out once, in the frame's new shape.
    void EnterFullScreenMode();
    // Esc: back from full screen, and the slide show ends.
    void LeaveFullScreenMode();

    WorkFolders& workFolders_;
    const std::string& infoText_;
    // The neighbours of the page on screen, made ready on a thread of their
    // own; kept across comics (and engines) so that opening one never waits
    // for a page of the last. Made before the engine, which uses it.
    PagesAhead pagesAhead_;
    std::unique_ptr<mvImage> engine;
    int currentPage = 0;
    bool fullScreen = false;
    uintptr_t slideTimer = 0;
    std::string archivePath;
    PageList pages;
};
