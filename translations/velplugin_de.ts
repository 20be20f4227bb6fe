<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="qtn_acc::account_settings_title">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="qtn_acc::auth_dial_button">
        <source>Set up automatically</source>
        <translation>Automatisch einrichten</translation>
    </message>
    <message id="qtn_acc::auth_dial_title">
        <source>Sign in to %1</source>
        <translation>Bei %1 anmelden</translation>
    </message>
    <message id="qtn_acc::change_password">
        <source>Change password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message id="qtn_acc::delete_account">
        <source>Delete account</source>
        <translation>Konto löschen</translation>
    </message>
    <message id="qtn_acc::delete_account_query">
        <source>Delete %1 from this device? Its settings and saved password are removed.</source>
        <translation>Möchten Sie %1 von diesem Gerät löschen? Seine Einstellungen und das gespeicherte Passwort werden entfernt.</translation>
    </message>
    <message id="qtn_acc::fill_in_password_infobanner">
        <source>Fill in the password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message id="qtn_acc::fill_in_username_infobanner">
        <source>Fill in the user name</source>
        <translation>Benutzernamen eingeben</translation>
    </message>
    <message id="qtn_acc::login_password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="qtn_acc::login_title1">
        <source>Add Exchange account</source>
        <translation>Exchange-Konto hinzufügen</translation>
    </message>
    <message id="qtn_acc::login_username">
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message id="qtn_acc::setup_finished_text">
        <source>Your account has been added. It will start synchronising shortly.</source>
        <translation>Ihr Konto wurde hinzugefügt. Die Synchronisierung beginnt in Kürze.</translation>
    </message>
    <message id="qtn_acc::setup_finished_title">
        <source>Account ready</source>
        <translation>Konto bereit</translation>
    </message>
    <message id="qtn_asnc::account_exists_error">
        <source>An account for %1 already exists on this device.</source>
        <translation>Für %1 gibt es auf diesem Gerät bereits ein Konto.</translation>
    </message>
    <message id="qtn_asnc::account_exists_title">
        <source>Account exists</source>
        <translation>Konto vorhanden</translation>
    </message>
    <message id="qtn_asnc::account_unnamed">
        <source>this account</source>
        <translation>dieses Konto</translation>
    </message>
    <message id="qtn_asnc::additional_sync_settings">
        <source>Additional sync settings</source>
        <translation>Weitere Synchronisierungseinstellungen</translation>
    </message>
    <message id="qtn_asnc::advanced_hide">
        <source>Hide advanced settings</source>
        <translation>Erweiterte Einstellungen ausblenden</translation>
    </message>
    <message id="qtn_asnc::advanced_show">
        <source>Show advanced settings</source>
        <translation>Erweiterte Einstellungen anzeigen</translation>
    </message>
    <message id="qtn_asnc::apply_policies">
        <source>Apply the organisation&apos;s security policies</source>
        <translation>Sicherheitsrichtlinien der Organisation anwenden</translation>
    </message>
    <message id="qtn_asnc::autodiscovery_fetch">
        <source>Looking up your server settings…</source>
        <translation>Servereinstellungen werden gesucht…</translation>
    </message>
    <message id="qtn_asnc::calendar">
        <source>Calendar, tasks and notes</source>
        <translation>Kalender, Aufgaben und Notizen</translation>
    </message>
    <message id="qtn_asnc::calendar_default">
        <source>Default calendar</source>
        <translation>Standardkalender</translation>
    </message>
    <message id="qtn_asnc::calendar_name">
        <source>Calendar name</source>
        <translation>Kalendername</translation>
    </message>
    <message id="qtn_asnc::change_settings">
        <source>Change settings</source>
        <translation>Einstellungen ändern</translation>
    </message>
    <message id="qtn_asnc::checking_password">
        <source>Checking the new password with the server</source>
        <translation>Das neue Passwort wird beim Server geprüft</translation>
    </message>
    <message id="qtn_asnc::confirm_plain_http">
        <source>The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?</source>
        <translation>Die Verbindung zu %1 ist nicht verschlüsselt: Ihr Passwort wäre im Netzwerk lesbar. Trotzdem senden?</translation>
    </message>
    <message id="qtn_asnc::confirm_redirect">
        <source>Your e-mail domain sends you to %1 for your settings. Send your user name and password there?</source>
        <translation>Ihre E-Mail-Domain verweist Sie für Ihre Einstellungen an %1. Benutzername und Passwort dorthin senden?</translation>
    </message>
    <message id="qtn_asnc::conflict_resolution">
        <source>When changes conflict</source>
        <translation>Bei widersprüchlichen Änderungen</translation>
    </message>
    <message id="qtn_asnc::connection_settings">
        <source>Connection settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message id="qtn_asnc::content_syncback">
        <source>Calendar items to sync</source>
        <translation>Zu synchronisierende Kalendereinträge</translation>
    </message>
    <message id="qtn_asnc::continue_there">
        <source>Continue there</source>
        <translation>Dort fortfahren</translation>
    </message>
    <message id="qtn_asnc::default_calendar">
        <source>Use as default calendar</source>
        <translation>Als Standardkalender verwenden</translation>
    </message>
    <message id="qtn_asnc::device_wins">
        <source>Device wins</source>
        <translation>Gerät hat Vorrang</translation>
    </message>
    <message id="qtn_asnc::discovery_address">
        <source>Your settings can only be looked up for a complete address, such as name@example.com.</source>
        <translation>Einstellungen lassen sich nur für eine vollständige Adresse wie name@example.com suchen.</translation>
    </message>
    <message id="qtn_asnc::discovery_certificate_refused">
        <source>The server&apos;s certificate was not accepted, so your settings could not be fetched. Enter them manually.</source>
        <translation>Das Zertifikat des Servers wurde nicht akzeptiert, daher konnten Ihre Einstellungen nicht abgerufen werden. Geben Sie sie manuell ein.</translation>
    </message>
    <message id="qtn_asnc::discovery_domain_not_found">
        <source>The domain %1 does not exist. Check your e-mail address.</source>
        <translation>Die Domain %1 existiert nicht. Prüfen Sie Ihre E-Mail-Adresse.</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_address">
        <source>Check your e-mail address</source>
        <translation>E-Mail-Adresse prüfen</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_certificate">
        <source>Certificate not accepted</source>
        <translation>Zertifikat nicht akzeptiert</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_domain">
        <source>Domain not found</source>
        <translation>Domain nicht gefunden</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_no_connection">
        <source>Could not connect</source>
        <translation>Keine Verbindung möglich</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_not_found">
        <source>Settings not found</source>
        <translation>Einstellungen nicht gefunden</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_offline">
        <source>No network connection</source>
        <translation>Keine Netzwerkverbindung</translation>
    </message>
    <message id="qtn_asnc::discovery_no_connection">
        <source>Could not connect to the server of your e-mail domain. Check your connection, or enter your settings manually.</source>
        <translation>Der Server Ihrer E-Mail-Domain war nicht erreichbar. Prüfen Sie Ihre Verbindung oder geben Sie Ihre Einstellungen manuell ein.</translation>
    </message>
    <message id="qtn_asnc::discovery_offline">
        <source>Connect to a network to look up your settings, or enter them manually.</source>
        <translation>Verbinden Sie sich mit einem Netzwerk, um Ihre Einstellungen zu suchen, oder geben Sie sie manuell ein.</translation>
    </message>
    <message id="qtn_asnc::do_not_send">
        <source>Do not send</source>
        <translation>Nicht senden</translation>
    </message>
    <message id="qtn_asnc::do_not_store">
        <source>Do not store</source>
        <translation>Nicht speichern</translation>
    </message>
    <message id="qtn_asnc::domain_optional">
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message id="qtn_asnc::enter_manually">
        <source>Enter settings manually</source>
        <translation>Einstellungen manuell eingeben</translation>
    </message>
    <message id="qtn_asnc::error_forbidden">
        <source>%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your IT department.</source>
        <translation>%1 hat Ihre Anmeldung angenommen, erlaubt diesem Gerät aber keinen Zugriff auf Ihr Postfach: ActiveSync ist für Ihr Konto möglicherweise nicht aktiviert, oder Ihre Organisation sperrt dieses Gerät. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::error_heading_forbidden">
        <source>Access refused</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message id="qtn_asnc::error_heading_no_answer">
        <source>No answer from the server</source>
        <translation>Keine Antwort vom Server</translation>
    </message>
    <message id="qtn_asnc::error_heading_server">
        <source>Server not found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message id="qtn_asnc::error_heading_sign_in">
        <source>Sign-in not possible</source>
        <translation>Anmeldung nicht möglich</translation>
    </message>
    <message id="qtn_asnc::error_no_response">
        <source>The server did not respond. Try again later.</source>
        <translation>Der Server hat nicht geantwortet. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message id="qtn_asnc::error_server_address">
        <source>This is not an Exchange ActiveSync server. Check the server address.</source>
        <translation>Dies ist kein Exchange-ActiveSync-Server. Prüfen Sie die Serveradresse.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_microsoft365">
        <source>Your organisation signs you in with Microsoft 365, and this device has not been set up for your organisation's sign-in yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>Ihre Organisation meldet Sie über Microsoft 365 an, und dieses Gerät ist für die Anmeldung Ihrer Organisation noch nicht eingerichtet. Fragen Sie Ihre IT-Abteilung nach den Anmeldeeinstellungen, die Sie unter „Erweiterte Einstellungen anzeigen“ in den Verbindungseinstellungen eingeben.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_not_supported">
        <source>Your server asks for a way of signing in that this device does not offer. Ask your IT department whether your account can sign in with a password.</source>
        <translation>Ihr Server verlangt eine Anmeldeart, die dieses Gerät nicht anbietet. Fragen Sie Ihre IT-Abteilung, ob sich Ihr Konto mit einem Passwort anmelden kann.</translation>
    </message>
    <message id="qtn_asnc::error_too_many_accounts">
        <source>No more Exchange accounts can be added to this device.</source>
        <translation>Auf diesem Gerät können keine weiteren Exchange-Konten hinzugefügt werden.</translation>
    </message>
    <message id="qtn_asnc::last_sync_details">
        <source>Last sync details</source>
        <translation>Details zur letzten Synchronisierung</translation>
    </message>
    <message id="qtn_asnc::login_domain">
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message id="qtn_asnc::mail_address">
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message id="qtn_asnc::mail_syncback">
        <source>Mail to sync</source>
        <translation>Zu synchronisierende E-Mails</translation>
    </message>
    <message id="qtn_asnc::mailbox_default">
        <source>Default mailbox</source>
        <translation>Standardpostfach</translation>
    </message>
    <message id="qtn_asnc::manual_setup">
        <source>Set up manually</source>
        <translation>Manuell einrichten</translation>
    </message>
    <message id="qtn_asnc::no_client_certificates">
        <source>No client certificates are installed on this device.</source>
        <translation>Auf diesem Gerät sind keine Client-Zertifikate installiert.</translation>
    </message>
    <message id="qtn_asnc::oauth_blocked">
        <source>Your organisation's access policy does not allow signing in from this device. Ask your IT department.</source>
        <translation>Die Zugriffsrichtlinie Ihrer Organisation erlaubt keine Anmeldung von diesem Gerät. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_expired">
        <source>The sign-in in the browser was not finished in time. Try again, and finish it within a few minutes.</source>
        <translation>Die Anmeldung im Browser wurde nicht rechtzeitig abgeschlossen. Versuchen Sie es noch einmal und schließen Sie sie innerhalb weniger Minuten ab.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_instructions">
        <source>Sign in on the page that opened in your browser. This page goes on by itself once you have.</source>
        <translation>Melden Sie sich auf der Seite an, die sich in Ihrem Browser geöffnet hat. Danach geht es auf dieser Seite von selbst weiter.</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id">
        <source>OAuth client id (optional)</source>
        <translation>OAuth-Client-ID (optional)</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id_prompt">
        <source>Leave it empty to use the one set up on this device.</source>
        <translation>Leer lassen, um die auf diesem Gerät eingerichtete zu verwenden.</translation>
    </message>
    <message id="qtn_asnc::oauth_code_copied">
        <source>Code copied</source>
        <translation>Code kopiert</translation>
    </message>
    <message id="qtn_asnc::oauth_contacting">
        <source>Contacting your organisation's sign-in server…</source>
        <translation>Verbindung zum Anmeldeserver Ihrer Organisation wird hergestellt…</translation>
    </message>
    <message id="qtn_asnc::oauth_copy_code">
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message id="qtn_asnc::oauth_denied">
        <source>The sign-in was declined on your organisation's sign-in page. If you did not decline it, try again; if it happens again, ask your IT department.</source>
        <translation>Die Anmeldung wurde auf der Anmeldeseite Ihrer Organisation abgelehnt. Wenn Sie sie nicht abgelehnt haben, versuchen Sie es noch einmal; geschieht es erneut, wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::oauth_expired">
        <source>The code expired before the sign-in was approved. Try again for a new code.</source>
        <translation>Der Code ist abgelaufen, bevor die Anmeldung bestätigt wurde. Versuchen Sie es noch einmal, um einen neuen Code zu erhalten.</translation>
    </message>
    <message id="qtn_asnc::oauth_expires_in" numerus="yes">
        <source>Expires in %n min</source>
        <translation>
            <numerusform>Läuft in %n Min. ab</numerusform>
            <numerusform>Läuft in %n Min. ab</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::oauth_expires_soon">
        <source>Expires in less than a minute</source>
        <translation>Läuft in weniger als einer Minute ab</translation>
    </message>
    <message id="qtn_asnc::oauth_failed">
        <source>The sign-in server %1 did not answer as one should.</source>
        <translation>Der Anmeldeserver %1 hat nicht wie erwartet geantwortet.</translation>
    </message>
    <message id="qtn_asnc::oauth_foreign_authority">
        <source>To sign in, the server sends you to %1, which is not part of %2. Continue there?</source>
        <translation>Zur Anmeldung leitet der Server Sie an %1 weiter, das nicht zu %2 gehört. Dort fortfahren?</translation>
    </message>
    <message id="qtn_asnc::oauth_group">
        <source>Organisation sign-in</source>
        <translation>Anmeldung der Organisation</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_blocked">
        <source>Blocked by your organisation</source>
        <translation>Von Ihrer Organisation gesperrt</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_denied">
        <source>Sign-in declined</source>
        <translation>Anmeldung abgelehnt</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_expired">
        <source>Sign-in timed out</source>
        <translation>Zeit für die Anmeldung abgelaufen</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_failed">
        <source>Sign-in failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_client">
        <source>This app is not registered</source>
        <translation>Diese App ist nicht registriert</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_scope">
        <source>Mailbox access not granted</source>
        <translation>Kein Zugriff auf das Postfach gewährt</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_needs_approval">
        <source>Approval needed</source>
        <translation>Genehmigung erforderlich</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_no_client">
        <source>Your organisation's sign-in is not set up</source>
        <translation>Die Anmeldung Ihrer Organisation ist nicht eingerichtet</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_port">
        <source>The sign-in could not start</source>
        <translation>Die Anmeldung konnte nicht starten</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_try_later">
        <source>Sign-in service unavailable</source>
        <translation>Anmeldedienst nicht verfügbar</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_account">
        <source>Wrong kind of account</source>
        <translation>Falsche Kontoart</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_user">
        <source>Signed in as someone else</source>
        <translation>Als andere Person angemeldet</translation>
    </message>
    <message id="qtn_asnc::oauth_instructions">
        <source>Your organisation signs you in on its own page. Open the address below on this or any other device and enter the code.</source>
        <translation>Ihre Organisation meldet Sie auf ihrer eigenen Seite an. Öffnen Sie die Adresse unten auf diesem oder einem anderen Gerät und geben Sie den Code ein.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_client">
        <source>Your organisation does not accept this app. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>Ihre Organisation lässt diese App nicht zu. Fragen Sie Ihre IT-Abteilung nach den Anmeldeeinstellungen, die Sie unter „Erweiterte Einstellungen anzeigen“ in den Verbindungseinstellungen eingeben.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_scope">
        <source>The sign-in server %1 does not grant access to the mailbox.</source>
        <translation>Der Anmeldeserver %1 gewährt keinen Zugriff auf das Postfach.</translation>
    </message>
    <message id="qtn_asnc::oauth_needs_approval">
        <source>Your organisation has to approve this app before you can sign in with it. Ask your IT department to approve it, then try again.</source>
        <translation>Ihre Organisation muss diese App genehmigen, bevor Sie sich damit anmelden können. Bitten Sie Ihre IT-Abteilung um die Genehmigung und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_client">
        <source>%1 signs you in on your organisation's own sign-in page, and this device has not been set up for it yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>%1 meldet Sie auf der eigenen Anmeldeseite Ihrer Organisation an, und dieses Gerät ist dafür noch nicht eingerichtet. Fragen Sie Ihre IT-Abteilung nach den Anmeldeeinstellungen, die Sie unter „Erweiterte Einstellungen anzeigen“ in den Verbindungseinstellungen eingeben.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_connection">
        <source>Could not reach the sign-in server %1. Check the connection and try again.</source>
        <translation>Der Anmeldeserver %1 war nicht erreichbar. Prüfen Sie die Verbindung und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser">
        <source>Open browser</source>
        <translation>Browser öffnen</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser_again">
        <source>Open browser again</source>
        <translation>Browser erneut öffnen</translation>
    </message>
    <message id="qtn_asnc::oauth_port_in_use">
        <source>Another app on this device uses the port the sign-in needs. Close it and try again.</source>
        <translation>Eine andere App auf diesem Gerät belegt den Port, den die Anmeldung braucht. Schließen Sie sie und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::oauth_qr">
        <source>QR code of the sign-in address</source>
        <translation>QR-Code der Anmeldeadresse</translation>
    </message>
    <message id="qtn_asnc::oauth_sign_in_again">
        <source>Sign in again</source>
        <translation>Erneut anmelden</translation>
    </message>
    <message id="qtn_asnc::oauth_tenant">
        <source>Tenant (optional)</source>
        <translation>Mandant (optional)</translation>
    </message>
    <message id="qtn_asnc::oauth_title">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="qtn_asnc::oauth_token_not_sent">
        <source>Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your IT department.</source>
        <translation>Ihre Anmeldung wurde nicht an %1 gesendet: Sein Zertifikat ist keines, dem dieses Gerät von sich aus vertraut. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::oauth_token_refused">
        <source>The server did not accept your sign-in. Sign in again?</source>
        <translation>Der Server hat Ihre Anmeldung nicht angenommen. Erneut anmelden?</translation>
    </message>
    <message id="qtn_asnc::oauth_try_again">
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="qtn_asnc::oauth_try_later">
        <source>The sign-in service %1 is not available just now. Try again later.</source>
        <translation>Der Anmeldedienst %1 ist gerade nicht verfügbar. Versuchen Sie es später noch einmal.</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting">
        <source>Waiting for you to approve the sign-in…</source>
        <translation>Warten auf Ihre Bestätigung der Anmeldung…</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting_browser">
        <source>Waiting for the browser…</source>
        <translation>Warten auf den Browser…</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_account">
        <source>This account cannot be used here. Sign in with your work or school account.</source>
        <translation>Dieses Konto kann hier nicht verwendet werden. Melden Sie sich mit Ihrem Geschäfts- oder Schulkonto an.</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_user">
        <source>You signed in as %1, not %2. Sign in again with %2.</source>
        <translation>Sie haben sich als %1 angemeldet, nicht als %2. Melden Sie sich erneut als %2 an.</translation>
    </message>
    <message id="qtn_asnc::password_needed">
        <source>The server signs in with a password. Type your password and try again.</source>
        <translation>Der Server verlangt ein Passwort. Geben Sie Ihr Passwort ein und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::password_optional">
        <source>Leave it empty only if your organisation signs you in on its own page.</source>
        <translation>Lassen Sie es nur leer, wenn Ihre Organisation Sie auf ihrer eigenen Seite anmeldet.</translation>
    </message>
    <message id="qtn_asnc::password_unchecked_query">
        <source>The new password could not be checked with %1. Store it anyway?</source>
        <translation>Das neue Passwort konnte bei %1 nicht geprüft werden. Trotzdem speichern?</translation>
    </message>
    <message id="qtn_asnc::policy_accept">
        <source>Accept</source>
        <translation>Akzeptieren</translation>
    </message>
    <message id="qtn_asnc::policy_alphanumeric">
        <source>A password with both letters and digits</source>
        <translation>Ein Passwort aus Buchstaben und Ziffern</translation>
    </message>
    <message id="qtn_asnc::policy_approved_apps">
        <source>Only applications your organisation approved</source>
        <translation>Nur von Ihrer Organisation genehmigte Anwendungen</translation>
    </message>
    <message id="qtn_asnc::policy_blocked_apps">
        <source>These built-in applications blocked: %1</source>
        <translation>Diese eingebauten Anwendungen gesperrt: %1</translation>
    </message>
    <message id="qtn_asnc::policy_bluetooth_handsfree">
        <source>Bluetooth for hands-free use only</source>
        <translation>Bluetooth nur zum Freisprechen</translation>
    </message>
    <message id="qtn_asnc::policy_card_encryption">
        <source>Memory cards encrypted</source>
        <translation>Verschlüsselte Speicherkarten</translation>
    </message>
    <message id="qtn_asnc::policy_complex">
        <source>At least %1 kinds of characters in the password (capitals, small letters, digits, symbols)</source>
        <translation>Mindestens %1 Zeichenarten im Passwort (Großbuchstaben, Kleinbuchstaben, Ziffern, Sonderzeichen)</translation>
    </message>
    <message id="qtn_asnc::policy_encryption">
        <source>The device's storage encrypted</source>
        <translation>Verschlüsselter Gerätespeicher</translation>
    </message>
    <message id="qtn_asnc::policy_expiration">
        <source>A new password every %1 days</source>
        <translation>Alle %1 Tage ein neues Passwort</translation>
    </message>
    <message id="qtn_asnc::policy_history">
        <source>None of the last %1 passwords again</source>
        <translation>Keines der letzten %1 Passwörter erneut</translation>
    </message>
    <message id="qtn_asnc::policy_intro">
        <source>Your organisation requires this device to have:</source>
        <translation>Ihre Organisation verlangt von diesem Gerät:</translation>
    </message>
    <message id="qtn_asnc::policy_lock_after">
        <source>The device locks after %1 minutes without use</source>
        <translation>Das Gerät sperrt sich nach %1 Minuten ohne Nutzung</translation>
    </message>
    <message id="qtn_asnc::policy_min_length">
        <source>A password of at least %1 characters</source>
        <translation>Ein Passwort mit mindestens %1 Zeichen</translation>
    </message>
    <message id="qtn_asnc::policy_no_bluetooth">
        <source>No Bluetooth</source>
        <translation>Kein Bluetooth</translation>
    </message>
    <message id="qtn_asnc::policy_no_browser">
        <source>No web browser</source>
        <translation>Kein Webbrowser</translation>
    </message>
    <message id="qtn_asnc::policy_no_camera">
        <source>No camera</source>
        <translation>Keine Kamera</translation>
    </message>
    <message id="qtn_asnc::policy_no_consumer_email">
        <source>No personal e-mail accounts</source>
        <translation>Keine privaten E-Mail-Konten</translation>
    </message>
    <message id="qtn_asnc::policy_no_desktop_sync">
        <source>No synchronising with a computer</source>
        <translation>Keine Synchronisierung mit einem Computer</translation>
    </message>
    <message id="qtn_asnc::policy_no_irda">
        <source>No infrared</source>
        <translation>Kein Infrarot</translation>
    </message>
    <message id="qtn_asnc::policy_no_pop_imap">
        <source>No other POP or IMAP e-mail accounts</source>
        <translation>Keine weiteren POP- oder IMAP-E-Mail-Konten</translation>
    </message>
    <message id="qtn_asnc::policy_no_remote_desktop">
        <source>No remote desktop</source>
        <translation>Kein Remotedesktop</translation>
    </message>
    <message id="qtn_asnc::policy_no_sharing">
        <source>No sharing of the internet connection</source>
        <translation>Keine Freigabe der Internetverbindung</translation>
    </message>
    <message id="qtn_asnc::policy_no_simple">
        <source>No simple passwords such as 1111 or 1234</source>
        <translation>Keine einfachen Passwörter wie 1111 oder 1234</translation>
    </message>
    <message id="qtn_asnc::policy_no_sms">
        <source>No text messages</source>
        <translation>Keine SMS</translation>
    </message>
    <message id="qtn_asnc::policy_no_storage_card">
        <source>No memory cards</source>
        <translation>Keine Speicherkarten</translation>
    </message>
    <message id="qtn_asnc::policy_no_wifi">
        <source>No Wi-Fi</source>
        <translation>Kein WLAN</translation>
    </message>
    <message id="qtn_asnc::policy_partly">
        <source>This device cannot enforce all of these itself. If you go on, your organisation is told that its policy is only partly met, and it may refuse this device.</source>
        <translation>Dieses Gerät kann nicht alles davon selbst durchsetzen. Wenn Sie fortfahren, erfährt Ihre Organisation, dass ihre Richtlinie nur teilweise erfüllt ist, und sie kann dieses Gerät ablehnen.</translation>
    </message>
    <message id="qtn_asnc::policy_password">
        <source>A password to unlock the device</source>
        <translation>Ein Passwort zum Entsperren des Geräts</translation>
    </message>
    <message id="qtn_asnc::policy_roaming">
        <source>No automatic synchronisation while roaming</source>
        <translation>Keine automatische Synchronisierung beim Roaming</translation>
    </message>
    <message id="qtn_asnc::policy_signed_apps">
        <source>Only signed applications</source>
        <translation>Nur signierte Anwendungen</translation>
    </message>
    <message id="qtn_asnc::policy_signed_packages">
        <source>Only signed installation packages</source>
        <translation>Nur signierte Installationspakete</translation>
    </message>
    <message id="qtn_asnc::policy_title">
        <source>Security policy</source>
        <translation>Sicherheitsrichtlinie</translation>
    </message>
    <message id="qtn_asnc::policy_wipe_after">
        <source>The device is wiped after %1 wrong passwords</source>
        <translation>Das Gerät wird nach %1 falschen Passworteingaben gelöscht</translation>
    </message>
    <message id="qtn_asnc::progress_mailbox">
        <source>Checking your mailbox…</source>
        <translation>Ihr Postfach wird geprüft…</translation>
    </message>
    <message id="qtn_asnc::progress_policy">
        <source>Applying your organisation's security policy…</source>
        <translation>Die Sicherheitsrichtlinie Ihrer Organisation wird angewendet…</translation>
    </message>
    <message id="qtn_asnc::proof_access_denied">
        <source>The server denied this device access to your mailbox. Ask your IT department.</source>
        <translation>Der Server hat diesem Gerät den Zugriff auf Ihr Postfach verweigert. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_account_blocked">
        <source>Your account is blocked. Ask your IT department.</source>
        <translation>Ihr Konto ist gesperrt. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_account_disabled">
        <source>Your account is disabled. Ask your IT department.</source>
        <translation>Ihr Konto ist deaktiviert. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_busy">
        <source>%1 is busy. Try again in a few minutes.</source>
        <translation>%1 ist ausgelastet. Versuchen Sie es in ein paar Minuten noch einmal.</translation>
    </message>
    <message id="qtn_asnc::proof_command_missing">
        <source>%1 does not offer what this device needs to synchronise (%2).</source>
        <translation>%1 bietet nicht, was dieses Gerät zum Synchronisieren braucht (%2).</translation>
    </message>
    <message id="qtn_asnc::proof_device_blocked">
        <source>Your organisation has blocked this device. Ask your IT department to allow it.</source>
        <translation>Ihre Organisation hat dieses Gerät gesperrt. Bitten Sie Ihre IT-Abteilung, es zuzulassen.</translation>
    </message>
    <message id="qtn_asnc::proof_heading_busy">
        <source>Server busy</source>
        <translation>Server ausgelastet</translation>
    </message>
    <message id="qtn_asnc::proof_heading_refused">
        <source>Account not added</source>
        <translation>Konto nicht hinzugefügt</translation>
    </message>
    <message id="qtn_asnc::proof_heading_sign_in">
        <source>Sign-in refused</source>
        <translation>Anmeldung abgelehnt</translation>
    </message>
    <message id="qtn_asnc::proof_mailbox_cannot_sync">
        <source>Your mailbox is on a server that cannot synchronise with this device. Ask your IT department.</source>
        <translation>Ihr Postfach liegt auf einem Server, der sich nicht mit diesem Gerät synchronisieren kann. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_moved">
        <source>Your mailbox has moved, and %1 did not say where to in a way this device can follow. Ask your IT department for your new server's address.</source>
        <translation>Ihr Postfach wurde verschoben, und %1 hat nicht so mitgeteilt, wohin, dass dieses Gerät folgen kann. Fragen Sie Ihre IT-Abteilung nach der Adresse Ihres neuen Servers.</translation>
    </message>
    <message id="qtn_asnc::proof_no_version">
        <source>%1 speaks only versions of ActiveSync that this device does not support.</source>
        <translation>%1 unterstützt nur ActiveSync-Versionen, die dieses Gerät nicht kennt.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired">
        <source>Your password has expired. Change it, then try again.</source>
        <translation>Ihr Passwort ist abgelaufen. Ändern Sie es und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired_link">
        <source>Your password has expired. Change it at %1, then try again.</source>
        <translation>Ihr Passwort ist abgelaufen. Ändern Sie es unter %1 und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_declined">
        <source>Your organisation's security policy was not accepted, so the account was not added.</source>
        <translation>Die Sicherheitsrichtlinie Ihrer Organisation wurde nicht akzeptiert, daher wurde das Konto nicht hinzugefügt.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_not_met">
        <source>Your organisation's security policy cannot be met on this device. Ask your IT department to allow this device.</source>
        <translation>Die Sicherheitsrichtlinie Ihrer Organisation kann auf diesem Gerät nicht erfüllt werden. Bitten Sie Ihre IT-Abteilung, dieses Gerät zuzulassen.</translation>
    </message>
    <message id="qtn_asnc::proof_provisioning_off">
        <source>%1 requires a security policy on this device, and applying security policies is switched off for this account. Switch it on in the connection settings.</source>
        <translation>%1 verlangt eine Sicherheitsrichtlinie auf diesem Gerät, und das Anwenden von Sicherheitsrichtlinien ist für dieses Konto ausgeschaltet. Schalten Sie es in den Verbindungseinstellungen ein.</translation>
    </message>
    <message id="qtn_asnc::proof_remote_wipe">
        <source>Your organisation has asked to wipe this account from this device. The account was not added. Ask your IT department.</source>
        <translation>Ihre Organisation hat verlangt, dieses Konto von diesem Gerät zu löschen. Das Konto wurde nicht hinzugefügt. Wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_server_error">
        <source>%1 could not list your folders. Try again later; if it goes on, ask your IT department.</source>
        <translation>%1 konnte Ihre Ordner nicht auflisten. Versuchen Sie es später noch einmal; wenn es so bleibt, wenden Sie sich an Ihre IT-Abteilung.</translation>
    </message>
    <message id="qtn_asnc::proof_summary">
        <source>Checked with your server: %1 folders, including %2.</source>
        <translation>Mit Ihrem Server geprüft: %1 Ordner, darunter %2.</translation>
    </message>
    <message id="qtn_asnc::proof_summary_plain">
        <source>Checked with your server: %1 folders.</source>
        <translation>Mit Ihrem Server geprüft: %1 Ordner.</translation>
    </message>
    <message id="qtn_asnc::proof_too_many_devices">
        <source>Your account already has as many devices as your organisation allows. Remove a device you no longer use in your mail's web portal, then try again.</source>
        <translation>Ihr Konto hat bereits so viele Geräte, wie Ihre Organisation erlaubt. Entfernen Sie im Webportal Ihrer E-Mail ein Gerät, das Sie nicht mehr nutzen, und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message id="qtn_asnc::proof_user_disabled">
        <source>Synchronising with a phone is not enabled for your account. Ask your IT department to enable ActiveSync for you.</source>
        <translation>Die Synchronisierung mit einem Telefon ist für Ihr Konto nicht aktiviert. Bitten Sie Ihre IT-Abteilung, ActiveSync für Sie zu aktivieren.</translation>
    </message>
    <message id="qtn_asnc::proof_version_refused">
        <source>%1 refused every version of ActiveSync that this device speaks.</source>
        <translation>%1 hat jede ActiveSync-Version abgelehnt, die dieses Gerät spricht.</translation>
    </message>
    <message id="qtn_asnc::send_there">
        <source>Send them there</source>
        <translation>Dorthin senden</translation>
    </message>
    <message id="qtn_asnc::send_unencrypted">
        <source>Send without encryption</source>
        <translation>Unverschlüsselt senden</translation>
    </message>
    <message id="qtn_asnc::server_says">
        <source>The server says: %1</source>
        <translation>Der Server meldet: %1</translation>
    </message>
    <message id="qtn_asnc::server_wins">
        <source>Server wins</source>
        <translation>Server hat Vorrang</translation>
    </message>
    <message id="qtn_asnc::settings_check_failed">
        <source>Your changes could not be checked after saving. Try again.</source>
        <translation>Ihre Änderungen konnten nach dem Speichern nicht geprüft werden. Versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::settings_title">
        <source>Exchange account</source>
        <translation>Exchange-Konto</translation>
    </message>
    <message id="qtn_asnc::setup_check_settings">
        <source>Could not connect to the server. Check the settings and try again.</source>
        <translation>Keine Verbindung zum Server. Prüfen Sie die Einstellungen und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::setup_connection_error">
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message id="qtn_asnc::setup_verify">
        <source>Checking your settings</source>
        <translation>Ihre Einstellungen werden geprüft</translation>
    </message>
    <message id="qtn_asnc::setup_verify_desc">
        <source>Connecting to the server to confirm your user name and password…</source>
        <translation>Verbindung zum Server, um Benutzername und Passwort zu bestätigen…</translation>
    </message>
    <message id="qtn_asnc::sign_in_refused">
        <source>The server did not accept the user name or password.</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort nicht angenommen.</translation>
    </message>
    <message id="qtn_asnc::sing_in_sheet">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="qtn_asnc::store_check_failed">
        <source>Your account was saved but could not be checked afterwards, so it was not kept. Try again.</source>
        <translation>Ihr Konto wurde gespeichert, konnte danach aber nicht geprüft werden und wurde daher nicht behalten. Versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_asnc::store_folder_error">
        <source>Accounts cannot be saved on this device: %1</source>
        <translation>Auf diesem Gerät können keine Konten gespeichert werden: %1</translation>
    </message>
    <message id="qtn_asnc::store_lock_busy">
        <source>Another account set-up is still saving. Wait for it to finish, then try again.</source>
        <translation>Eine andere Kontoeinrichtung speichert noch. Warten Sie, bis sie fertig ist, und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message id="qtn_asnc::store_unchecked">
        <source>Store it</source>
        <translation>Speichern</translation>
    </message>
    <message id="qtn_asnc::sync_completed_tasks">
        <source>Sync completed tasks</source>
        <translation>Erledigte Aufgaben synchronisieren</translation>
    </message>
    <message id="qtn_asnc::sync_contacts_desc" numerus="yes">
        <source>There are %n contacts on this device. Do you want to add them to this account?</source>
        <translation>
            <numerusform>Auf diesem Gerät ist %n Kontakt gespeichert. Möchten Sie ihn zu diesem Konto hinzufügen?</numerusform>
            <numerusform>Auf diesem Gerät sind %n Kontakte gespeichert. Möchten Sie sie zu diesem Konto hinzufügen?</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::sync_contacts_query">
        <source>Import contacts?</source>
        <translation>Kontakte importieren?</translation>
    </message>
    <message id="qtn_asnc::syncback_2weeks" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>%n Woche zurück</numerusform>
            <numerusform>%n Wochen zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3days" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>%n Tag zurück</numerusform>
            <numerusform>%n Tage zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n Monat zurück</numerusform>
            <numerusform>%n Monate zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_6months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n Monat zurück</numerusform>
            <numerusform>%n Monate zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_all_events">
        <source>All events</source>
        <translation>Alle Termine</translation>
    </message>
    <message id="qtn_asnc::syncback_day" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>%n Tag zurück</numerusform>
            <numerusform>%n Tage zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_month" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n Monat zurück</numerusform>
            <numerusform>%n Monate zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_week" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>%n Woche zurück</numerusform>
            <numerusform>%n Wochen zurück</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::title">
        <source>Exchange ActiveSync</source>
        <translation>Exchange ActiveSync</translation>
    </message>
    <message id="qtn_asnc::username_optional">
        <source>If you leave it empty, your e-mail address is used.</source>
        <translation>Wenn Sie ihn leer lassen, wird Ihre E-Mail-Adresse verwendet.</translation>
    </message>
    <message id="qtn_asnc::vel_account_setup">
        <source>Your server settings are looked up for you.</source>
        <translation>Ihre Servereinstellungen werden für Sie gesucht.</translation>
    </message>
    <message id="qtn_caln::select_color">
        <source>Select colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message id="qtn_certman::accept">
        <source>Accept</source>
        <translation>Akzeptieren</translation>
    </message>
    <message id="qtn_certman::certificate_unknown">
        <source>Unknown certificate</source>
        <translation>Unbekanntes Zertifikat</translation>
    </message>
    <message id="qtn_certman::certificatemanagertitle">
        <source>Certificates</source>
        <translation>Zertifikate</translation>
    </message>
    <message id="qtn_certman::expired">
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message id="qtn_certman::fingerprint">
        <source>SHA-256 fingerprint</source>
        <translation>SHA-256-Fingerabdruck</translation>
    </message>
    <message id="qtn_certman::issuer">
        <source>Issued by</source>
        <translation>Ausgestellt von</translation>
    </message>
    <message id="qtn_certman::issuer_none">
        <source>No certificate</source>
        <translation>Kein Zertifikat</translation>
    </message>
    <message id="qtn_certman::problem_blacklisted">
        <source>It is on the list of known bad certificates.</source>
        <translation>Es steht auf der Liste bekannter schlechter Zertifikate.</translation>
    </message>
    <message id="qtn_certman::problem_expired">
        <source>It has expired.</source>
        <translation>Es ist abgelaufen.</translation>
    </message>
    <message id="qtn_certman::problem_not_yet_valid">
        <source>It is not valid yet.</source>
        <translation>Es ist noch nicht gültig.</translation>
    </message>
    <message id="qtn_certman::problem_self_signed">
        <source>It is signed by itself, not by an authority this device trusts.</source>
        <translation>Es ist von sich selbst signiert, nicht von einer Stelle, der dieses Gerät vertraut.</translation>
    </message>
    <message id="qtn_certman::problem_untrusted">
        <source>It is not signed by an authority this device trusts.</source>
        <translation>Es ist nicht von einer Stelle signiert, der dieses Gerät vertraut.</translation>
    </message>
    <message id="qtn_certman::problems">
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message id="qtn_certman::question">
        <source>The server&#x27;s certificate cannot be trusted automatically. Accept it only if you know it is your server&#x27;s.</source>
        <translation>Dem Zertifikat des Servers kann nicht automatisch vertraut werden. Akzeptieren Sie es nur, wenn Sie wissen, dass es das Ihres Servers ist.</translation>
    </message>
    <message id="qtn_certman::reject">
        <source>Reject</source>
        <translation>Ablehnen</translation>
    </message>
    <message id="qtn_certman::subject">
        <source>Issued to</source>
        <translation>Ausgestellt für</translation>
    </message>
    <message id="qtn_certman::untrusted_title">
        <source>Untrusted certificate</source>
        <translation>Nicht vertrauenswürdiges Zertifikat</translation>
    </message>
    <message id="qtn_certman::validity">
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message id="qtn_comm::appname_cont">
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message id="qtn_comm::appname_gal">
        <source>Global address list</source>
        <translation>Globales Adressbuch</translation>
    </message>
    <message id="qtn_comm::appname_mail">
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="qtn_comm::back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="qtn_comm::cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="qtn_comm::command_done">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="qtn_comm::command_next">
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message id="qtn_comm::hide_details">
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message id="qtn_comm::no">
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message id="qtn_comm::ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="qtn_comm::save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="qtn_comm::show_details">
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message id="qtn_comm::show_password">
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message id="qtn_comm::sign_in">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="qtn_comm::warning">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="qtn_comm::working">
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message id="qtn_comm::yes">
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message id="qtn_comm_time_daily">
        <source>Once a day</source>
        <translation>Einmal täglich</translation>
    </message>
    <message id="qtn_conn::select_client_cert">
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message id="qtn_mail::default_signature">
        <source>Sent from my %1</source>
        <translation>Gesendet von meinem %1</translation>
    </message>
    <message id="qtn_mail::fill_in_email_infobanner">
        <source>Fill in the e-mail address</source>
        <translation>E-Mail-Adresse eingeben</translation>
    </message>
    <message id="qtn_mail::fill_in_mailbox_name">
        <source>Fill in the mailbox name</source>
        <translation>Postfachnamen eingeben</translation>
    </message>
    <message id="qtn_mail::fill_in_port_infobanner">
        <source>Fill in the port</source>
        <translation>Port eingeben</translation>
    </message>
    <message id="qtn_mail::fill_in_server_infobanner">
        <source>Fill in the server address</source>
        <translation>Serveradresse eingeben</translation>
    </message>
    <message id="qtn_mail::generic_error">
        <source>Something went wrong. Try again.</source>
        <translation>Etwas ist schiefgegangen. Versuchen Sie es noch einmal.</translation>
    </message>
    <message id="qtn_mail::inbox_name">
        <source>Mailbox name</source>
        <translation>Postfachname</translation>
    </message>
    <message id="qtn_mail::include_sign">
        <source>Include signature</source>
        <translation>Signatur anfügen</translation>
    </message>
    <message id="qtn_mail::invalidemailaddress">
        <source>%1 is not a valid e-mail address</source>
        <translation>%1 ist keine gültige E-Mail-Adresse</translation>
    </message>
    <message id="qtn_mail::nsa_settings_error">
        <source>Your server settings could not be found. Enter them manually.</source>
        <translation>Ihre Servereinstellungen wurden nicht gefunden. Geben Sie sie manuell ein.</translation>
    </message>
    <message id="qtn_mail::port">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="qtn_mail::security_protocol">
        <source>Secure connection (TLS)</source>
        <translation>Sichere Verbindung (TLS)</translation>
    </message>
    <message id="qtn_mail::serveraddress">
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message id="qtn_mail::signature">
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message id="qtn_mail::signature_text">
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message id="qtn_sync::name">
        <source>Synchronisation</source>
        <translation>Synchronisierung</translation>
    </message>
    <message id="qtn_sync::sch_every">
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message id="qtn_sync::sch_from">
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message id="qtn_sync::sch_hours" numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_minutes" numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_offpeak">
        <source>Sync outside peak hours</source>
        <translation>Außerhalb der Hauptzeit synchronisieren</translation>
    </message>
    <message id="qtn_sync::sch_offpeak_interval">
        <source>Interval outside peak hours</source>
        <translation>Intervall außerhalb der Hauptzeit</translation>
    </message>
    <message id="qtn_sync::sch_peak">
        <source>Sync during peak hours</source>
        <translation>Während der Hauptzeit synchronisieren</translation>
    </message>
    <message id="qtn_sync::sch_peak_begin">
        <source>Peak hours begin</source>
        <translation>Beginn der Hauptzeit</translation>
    </message>
    <message id="qtn_sync::sch_peak_days">
        <source>Peak days</source>
        <translation>Tage mit Hauptzeit</translation>
    </message>
    <message id="qtn_sync::sch_peak_end">
        <source>Peak hours end</source>
        <translation>Ende der Hauptzeit</translation>
    </message>
    <message id="qtn_sync::sch_peak_interval">
        <source>Interval during peak hours</source>
        <translation>Intervall während der Hauptzeit</translation>
    </message>
    <message id="qtn_sync::sch_tit">
        <source>Sync schedule</source>
        <translation>Synchronisierungsplan</translation>
    </message>
    <message id="qtn_sync::sch_to">
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message id="qtn_sync_sch_manual">
        <source>Manually</source>
        <translation>Manuell</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_auto">
        <source>Always on</source>
        <translation>Immer aktiv</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hour">
        <source>Every hour</source>
        <translation>Jede Stunde</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hours" numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Jede %n Stunde</numerusform>
            <numerusform>Alle %n Stunden</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_mins" numerus="yes">
        <source>Every %n minutes</source>
        <translation>
            <numerusform>Jede %n Minute</numerusform>
            <numerusform>Alle %n Minuten</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_twiceaday">
        <source>Twice a day</source>
        <translation>Zweimal täglich</translation>
    </message>
</context>
</TS>
