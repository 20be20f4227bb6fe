-- SPDX-License-Identifier: LGPL-2.1-or-later
-- SOGo's SQL user source: frank may use ActiveSync, gina may not.
CREATE TABLE sogo_users (
    c_uid varchar(128) PRIMARY KEY,
    c_name varchar(128),
    c_password varchar(256),
    c_cn varchar(256),
    mail varchar(256),
    c_activesync varchar(1)
);
INSERT INTO sogo_users VALUES
    ('frank', 'frank', md5('frank-sogo-pw'), 'Frank', 'frank@example.test', '1'),
    ('gina', 'gina', md5('gina-sogo-pw'), 'Gina', 'gina@example.test', '0');
