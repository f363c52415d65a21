#pragma once
// The staff program's windows, each with one instance at a time, loaded on
// first use and unloaded (destroyed) on demand, and the program's end.

class frmLogin;
class frmMain;

namespace forms {

// Loads the login window when it is not loaded; its load shows it.
frmLogin* Login();
bool LoginLoaded();
void UnloadLogin();

// Shows the main window maximised, loading it first (it loads its student
// list as it loads). Closing it ends the program.
void ShowMain();
bool MainLoaded();
frmMain* MainWindow();  // null when not loaded

// Ends the program: every window of it goes and the event loop ends.
void EndProgram();
bool ProgramEnded();

// Tests start each case afresh: every window unloaded, the program not ended.
void ResetForTest();

}  // namespace forms
