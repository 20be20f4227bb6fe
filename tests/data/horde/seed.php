<?php
// SPDX-License-Identifier: LGPL-2.1-or-later
// The administrator's work, through Horde's own API as its administration
// pages do: the users, who may use ActiveSync, with which provisioning
// ("true" forced, "allow", "false" off) and which policy.
//   php seed.php USERS_JSON
require_once '/usr/share/horde/lib/Application.php';
Horde_Registry::appInit('horde', array('authentication' => 'none', 'cli' => true));
$auth = $injector->getInstance('Horde_Core_Factory_Auth')->create();
$perms = $injector->getInstance('Horde_Perms');

function permission($perms, $name, $type, array $users)
{
    $permission = $perms->newPermission($name, $type);
    foreach ($users as $user => $value) {
        $permission->addUserPermission($user, $value, false);
    }
    $perms->addPermission($permission);
}

$users = json_decode(file_get_contents($argv[1]), true);
$allowed = $provisioning = $policies = array();
foreach ($users as $user) {
    $auth->addUser($user['name'], array('password' => $user['password']));
    $allowed[$user['name']] = $user['activesync'];
    $provisioning[$user['name']] = $user['provisioning'];
    foreach (isset($user['policy']) ? $user['policy'] : array() as $policy => $value) {
        $policies[$policy] = array();
    }
}
// Every user gets a value of each policy named: Horde combines a user's
// values with max() or min(), which fail on an empty list.
foreach ($policies as $policy => $values) {
    foreach ($users as $user) {
        $policies[$policy][$user['name']] = isset($user['policy'][$policy]) ? $user['policy'][$policy] : false;
    }
}

// The parent of every Horde permission; everyone may use Horde.
$horde = $perms->newPermission('horde');
$horde->addDefaultPermission(Horde_Perms::ALL, false);
$perms->addPermission($horde);
permission($perms, 'horde:activesync', 'boolean', $allowed);
permission($perms, 'horde:activesync:provisioning', 'enum', $provisioning);
foreach ($policies as $policy => $values) {
    permission($perms, 'horde:activesync:provisioning:' . $policy, 'boolean', $values);
}
