// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSUI_H
#define ACCOUNTSUI_H

namespace AccountsUI {

// How the process was started: 0 for a new account, anything else for an
// existing one.
enum SetupType { CreateNew = 0, EditExisting = 1 };

// Progress of AccountSyncHandler::validate() and store().
enum SyncState { Validated = 0, ValidationFailed = 1, Stored = 2, StoringFailed = 3 };

enum ErrorCode { NoError = 0, ValidationError, StoringError, UnknownError };

} // namespace AccountsUI

#endif
