/* The setup library: the four functions the installer calls while it installs
 * or removes the game. Every one returns INSTALLHOOK_CONTINUE (0), which lets the
 * installer go on.
 *
 * Before the game is removed, Uninstall_Init asks the player whether the levels
 * they made should be kept and, when the answer is No, empties the user level
 * folder ("Kwix_UserLevel" below the installation folder, found without regard
 * to letter case) and leaves three empty level files L0001.lvl, L0002.lvl and
 * L0003.lvl in it, as a freshly installed game has them. Only regular files
 * directly in that folder are deleted: subfolders and symbolic links are left as
 * they are, and a user level folder that is itself a symbolic link is not
 * entered. Nothing is deleted without an explicit No.
 */
#ifndef INSTALLHOOK_INSTALLHOOK_H
#define INSTALLHOOK_INSTALLHOOK_H

#if defined(INSTALLHOOK_BUILDING)
#define INSTALLHOOK_EXPORT __attribute__((visibility("default")))
#else
#define INSTALLHOOK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define INSTALLHOOK_CONTINUE 0

/* Answers of the question callback. Anything but INSTALLHOOK_ANSWER_NO
 * (including 0 for a question that could not be asked) keeps the levels. */
#define INSTALLHOOK_ANSWER_YES 1
#define INSTALLHOOK_ANSWER_NO 2

/* The question asked before the levels are deleted; text and caption are UTF-8. */
typedef int (*installhook_question)(const char* text, const char* caption);

/* Replaces the way the question is asked; NULL restores the default: on the
 * terminal when standard input is one ("n" or "no" answers No), else the levels
 * are kept. */
INSTALLHOOK_EXPORT void installhook_set_question(installhook_question ask);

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

#ifdef __cplusplus
}
#endif

#endif /* INSTALLHOOK_INSTALLHOOK_H */
