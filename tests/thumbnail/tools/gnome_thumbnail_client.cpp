// Asks GNOME's thumbnail factory for a file's thumbnail as a file manager
// does: the factory picks the thumbnailer its data folders register for the
// type, runs it in its sandbox, and the result goes to the thumbnail cache.
//   gnome_thumbnail_client <uri> <mime type> normal|large
// Prints the cached thumbnail's path and size; exits 1, saying why, when the
// factory makes none.
#define GNOME_DESKTOP_USE_UNSTABLE_API
#include <gio/gio.h>
#include <libgnome-desktop/gnome-desktop-thumbnail.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Fail(const std::string& what, GError* error) {
    std::fprintf(stderr, "%s%s%s\n", what.c_str(), error != nullptr ? ": " : "",
                 error != nullptr ? error->message : "");
    g_clear_error(&error);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "normal") != 0 && std::strcmp(argv[3], "large") != 0)) {
        std::fprintf(stderr, "usage: %s <uri> <mime type> normal|large\n", argv[0]);
        return 2;
    }
    // The factory's debug messages (G_MESSAGES_DEBUG) stay off the output.
    g_log_writer_default_set_use_stderr(TRUE);
    const char* uri = argv[1];
    const char* mimeType = argv[2];
    const GnomeDesktopThumbnailSize size = std::strcmp(argv[3], "large") == 0
                                               ? GNOME_DESKTOP_THUMBNAIL_SIZE_LARGE
                                               : GNOME_DESKTOP_THUMBNAIL_SIZE_NORMAL;

    GError* error = nullptr;
    g_autoptr(GFile) file = g_file_new_for_uri(uri);
    g_autoptr(GFileInfo) info = g_file_query_info(file, G_FILE_ATTRIBUTE_TIME_MODIFIED,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, &error);
    if (info == nullptr) return Fail(std::string("cannot read ") + uri, error);
    const time_t modified =
        static_cast<time_t>(g_file_info_get_attribute_uint64(info, G_FILE_ATTRIBUTE_TIME_MODIFIED));

    g_autoptr(GnomeDesktopThumbnailFactory) factory = gnome_desktop_thumbnail_factory_new(size);
    if (!gnome_desktop_thumbnail_factory_can_thumbnail(factory, uri, mimeType, modified))
        return Fail(std::string("the factory cannot thumbnail ") + mimeType, nullptr);
    g_autoptr(GdkPixbuf) thumbnail =
        gnome_desktop_thumbnail_factory_generate_thumbnail(factory, uri, mimeType, nullptr, &error);
    if (thumbnail == nullptr) return Fail("the factory made no thumbnail", error);
    if (!gnome_desktop_thumbnail_factory_save_thumbnail(factory, thumbnail, uri, modified, nullptr,
                                                        &error))
        return Fail("the factory could not save the thumbnail", error);

    g_autofree char* cached = gnome_desktop_thumbnail_factory_lookup(factory, uri, modified);
    if (cached == nullptr) return Fail("the saved thumbnail is not in the cache", nullptr);
    std::printf("%s %dx%d\n", cached, gdk_pixbuf_get_width(thumbnail),
                gdk_pixbuf_get_height(thumbnail));
    return 0;
}
