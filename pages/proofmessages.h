// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PROOFMESSAGES_H
#define PROOFMESSAGES_H

#include "velmessages.h"

#include <easpolicy.h>

class VelAccountProof;

// The account's proof in words: why the server refused it, and what an
// organisation's security policy asks of the device.
namespace ProofMessages {

// What the page says when the proof ends in anything but Proven: a
// sentence the user can act on, then the server's own code and words.
VelUtils::Message failure(const VelAccountProof &proof);
// The server's codes and words, for whoever helps the user (and the log).
QString details(const VelAccountProof &proof);
// What a proven account's FolderSync found, for the last page: the number
// of folders and the default ones among them.
QString summary(const VelAccountProof &proof);
// One demand of a policy as a line a person understands.
QString requirement(const EasPolicy::Requirement &requirement);

} // namespace ProofMessages

#endif
