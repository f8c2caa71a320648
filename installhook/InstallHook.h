/* The setup library: the four functions an installer calls while it installs or
 * removes the game. Every one returns INSTALLHOOK_CONTINUE (0), which lets the
 * installer go on. These four are the library's only exported symbols.
 *
 * Before the game is removed, Uninstall_Init asks the player whether the levels
 * they made should be kept and, when the answer is No, empties the user level
 * folder ("Kwix_UserLevel" below the installation folder, found without regard
 * to letter case) and leaves three empty level files L0001.lvl, L0002.lvl and
 * L0003.lvl in it. Only regular files directly in that folder are deleted:
 * subfolders and symbolic links are left as they are, and a user level folder
 * that is itself a symbolic link is not entered. Nothing is deleted without an
 * explicit No.
 *
 * The question is asked in a desktop message box when a display is there, else
 * on the terminal (standard input), else not at all, which keeps the levels.
 */
#ifndef INSTALLHOOK_INSTALLHOOK_H
#define INSTALLHOOK_INSTALLHOOK_H

#define INSTALLHOOK_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

#define INSTALLHOOK_CONTINUE 0

/* Before the game's files are installed. */
INSTALLHOOK_EXPORT int Install_Init(void* parentWindow, int firstCall, int previouslyInstalled,
                                    const char* installDirectory);

/* After the game's files are installed, with the counts of what failed. */
INSTALLHOOK_EXPORT int Install_Exit(void* parentWindow, const char* installDirectory, unsigned failedDirectories,
                                    unsigned failedFiles, unsigned failedRegistryKeys,
                                    unsigned failedRegistryValues, unsigned failedShortcuts);

/* Before the game's files are removed: the question and the deletion above.
 * installDirectory is a UTF-8 path; NULL, an empty path or one of PATH_MAX bytes
 * or more is ignored without asking. */
INSTALLHOOK_EXPORT int Uninstall_Init(void* parentWindow, const char* installDirectory);

/* After the game's files are removed. */
INSTALLHOOK_EXPORT int Uninstall_Exit(void* parentWindow);

/* The installer's view of the four: what dlsym hands back. */
typedef int (*Install_Init_Function)(void*, int, int, const char*);
typedef int (*Install_Exit_Function)(void*, const char*, unsigned, unsigned, unsigned, unsigned, unsigned);
typedef int (*Uninstall_Init_Function)(void*, const char*);
typedef int (*Uninstall_Exit_Function)(void*);

#ifdef __cplusplus
}
#endif

#endif /* INSTALLHOOK_INSTALLHOOK_H */
