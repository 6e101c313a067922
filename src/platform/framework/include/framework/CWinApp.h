#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CommandTarget.h"

class CCommandLineInfo;
class CDocument;
class CFrameWnd;
class CSingleDocTemplate;
struct ResourceModule;

// The application object: start-up, the event loop, shutdown, and the
// document template through which every path is opened. It ends the command
// route: New (57600) and Exit (57665) are its own.
class CWinApp : public CommandTarget {
  public:
    // The name captions the program's message boxes.
    explicit CWinApp(std::string appName);
    ~CWinApp() override;

    // The program's menus, accelerators, toolbars, strings and icons; the
    // template's frame loads its own from here. Set before AddDocTemplate.
    void SetResourceModule(const ResourceModule* resources) { resources_ = resources; }
    const ResourceModule* Resources() const { return resources_; }

    // Runs the program: the toolkit application (made here unless one exists),
    // InitInstance, the event loop, ExitInstance. Returns the exit code.
    int Run(int argc, char** argv);

    // Start-up; false ends the program.
    virtual bool InitInstance();
    // Called by Run before the toolkit starts, when the command line names a
    // document, with the path the document will be opened as. The program
    // may begin work on it that does not need the toolkit; by default nothing.
    virtual void BeforeToolkitStarts(const std::string& documentPath);
    // The path of the document the command line (with the program's name
    // first) surely names before the toolkit has taken its options out.
    static std::optional<std::string> DocumentNamedBeforeToolkit(int argc, const char* const* argv);
    // Shutdown; the result is the exit code.
    virtual int ExitInstance();
    // The process is ending from inside the event loop without Run
    // returning: the toolkit ends it when it loses its display (the X
    // server gone). No window can be closed then; the program lets go of
    // what would outlive it (children, files), and the process ends right
    // after with the toolkit's status, before the objects of the program
    // are destroyed. By default nothing.
    virtual void CloseWithoutDisplay();

    const std::string& AppName() const { return appName_; }
    // The name under which the desktop knows the program (its desktop file).
    void SetAppID(const std::string& id);

    // The template's frame is the main window: the loop ends when it is gone.
    // The icon under the template's resource id becomes the program's icon
    // (none when the resources have no such icon).
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> documentTemplate);
    CSingleDocTemplate* DocTemplate() const { return template_.get(); }

    // The program's arguments, without the program name (Run sets them).
    void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void ParseCommandLine(CCommandLineInfo& info) const;
    // Carries out the command line: a new document or the named file.
    bool ProcessShellCommand(CCommandLineInfo& info);

    CDocument* OpenDocumentFile(const std::string& path);
    void OnFileNew();
    // Exit: the main window's close, as if the user had closed it.
    void OnAppExit();

    CFrameWnd* GetMainWnd() const;

    // The application object of the program: the one made last and not yet
    // destroyed; null when there is none. What has no window of its own to
    // start from (a dialog without a parent) finds the main window and the
    // resources through it.
    static CWinApp* Current();

    // Deletes the document template with its frame and view (done at the
    // end of Run; tests that drive the object themselves call it too).
    void CloseAllWindows();

  private:
    std::string appName_;
    std::vector<std::string> arguments_;
    std::unique_ptr<CSingleDocTemplate> template_;
    const ResourceModule* resources_ = nullptr;
};
