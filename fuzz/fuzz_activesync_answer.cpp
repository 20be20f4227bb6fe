// SPDX-License-Identifier: LGPL-2.1-or-later
// An ActiveSync server's binary XML answer, from bytes to what the proof
// reads of it: the document, a policy's demands; and what is read is
// written back the same.
#include <activesyncwbxml.h>
#include <devicepolicy.h>
#include <easpolicy.h>

#include <QLoggingCategory>

namespace {

bool allKnown(const WbxmlNode &node)
{
    if (node.name.startsWith(QLatin1String("CP")))
        return false;
    for (const WbxmlNode &child : node.children) {
        if (!allKnown(child))
            return false;
    }
    return true;
}

bool same(const WbxmlNode &a, const WbxmlNode &b)
{
    if (a.name != b.name || a.text != b.text || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!same(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const std::optional<WbxmlNode> document = ActiveSyncWbxml::decode(body);
    if (!document)
        return 0;
    if (const WbxmlNode *doc = document->find(QStringLiteral("Provision:EASProvisionDoc"))) {
        const EasPolicy policy = EasPolicy::read(*doc);
        if (policy.unmet(DevicePolicy()).size() != policy.demands().size())
            __builtin_trap(); // a device that enforces nothing met a demand
    }
    if (allKnown(*document)) {
        const std::optional<WbxmlNode> again = ActiveSyncWbxml::decode(ActiveSyncWbxml::encode(*document));
        if (!again || !same(*document, *again))
            __builtin_trap(); // what was read was not written back the same
    }
    return 0;
}
