#pragma once

class QUrl;

// Hands files, folders and links to the desktop's own handler (the program
// associated with the file type, the file manager, the mail client). Never a
// command line: what is opened travels as a URL, so no file name can become
// part of a command. Tests replace the desktop through setBackend().
class CDesktopOpener
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        // True when the desktop accepted the URL.
        virtual bool openUrl(const QUrl &url) = 0;
    };

    static bool openUrl(const QUrl &url);

    // Null restores the desktop. The backend is not owned.
    static void setBackend(Backend *backend);
};
