<?php
// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes Horde's conf.php as its administration page does: every value of
// conf.xml at its default, except these (ActiveSync on, SQLite, Horde's own
// user table, logs in the run folder).
//   php write-conf.php RUN_DIR
require_once '/usr/share/horde/lib/Application.php';
Horde_Registry::appInit('horde', array('authentication' => 'none', 'cli' => true));

$run = $argv[1];
$config = new Horde_Config('horde');
// Fields are named by their path in conf.xml joined with "__"; a field that
// is PHP code (quote="false") takes its value quoted.
$php = $config->generatePHPConfig(new Horde_Variables(array(
    'use_ssl' => '1',
    'server__name' => "'mail.example.test'",
    'server__port' => '443',
    'cookie__domain' => "'mail.example.test'",
    'cookie__path' => '/',
    'tmpdir' => "$run/tmp",
    'sql__phptype' => 'sqlite',
    'sql__database' => "$run/horde.db",
    'auth__driver' => 'sql',
    'auth__params__driverconfig' => 'horde',
    'log__enabled' => 'true',
    'log__type' => 'file',
    'log__name' => "$run/horde.log",
    'log__priority' => 'INFO',
    'log__ident' => 'HORDE',
    'cache__driver' => 'File',
    'cache__params__dir' => "$run/tmp",
    'activesync__enabled' => 'true',
    'activesync__storage' => 'Sql',
    'activesync__params__driverconfig' => 'horde',
    'activesync__version' => '14.1',
    'activesync__emailsync' => 'on',
    'activesync__logging__type' => 'onefile',
    'activesync__logging__path' => "$run/activesync.log",
    'activesync__logging__level' => 'protocol',
)));
if (file_put_contents('/etc/horde/horde/conf.php', $php) === false) {
    fwrite(STDERR, "cannot write conf.php\n");
    exit(1);
}
