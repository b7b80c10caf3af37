// Identifiers of the resources in termwise.rc and of the controls.
#pragma once

#define IDI_TERMWISE 1

#define IDD_PROMPT 100

#define IDC_PROMPT_TEXT 101
#define IDC_PROMPT_ANSWER 102

// The main window's buttons take their ids from their rows (frmmain.h).

// VER_NUMBER and VER_TEXT come from the project's version (version.h).
#define VER_NAME "Termwise"
#define VER_FILE_NAME "Termwise.exe"
#define VER_COMPANY "The Termwise developers"
#define VER_COPYRIGHT "Copyright (c) 2026 The Termwise developers"
