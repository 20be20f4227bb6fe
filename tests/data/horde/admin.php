<?php
// SPDX-License-Identifier: LGPL-2.1-or-later
// What Horde's ActiveSync administration page does to a device:
//   php admin.php block|unblock|wipe DEVICE_ID
require_once '/usr/share/horde/lib/Application.php';
Horde_Registry::appInit('horde', array('authentication' => 'none', 'cli' => true));
if ($argc != 3) {
    fwrite(STDERR, "usage: admin.php block|unblock|wipe DEVICE_ID\n");
    exit(64);
}
list(, $action, $deviceId) = $argv;
$state = $injector->getInstance('Horde_ActiveSyncState');
$state->setLogger($injector->getInstance('Horde_Log_Logger'));
$deviceId = Horde_String::upper($deviceId);
switch ($action) {
case 'block':
case 'unblock':
    $device = $state->loadDeviceInfo($deviceId);
    $device->blocked = ($action == 'block');
    $device->save(false);
    break;
case 'wipe':
    $state->setDeviceRWStatus($deviceId, Horde_ActiveSync::RWSTATUS_PENDING);
    break;
default:
    fwrite(STDERR, "admin.php: unknown action $action\n");
    exit(64);
}
