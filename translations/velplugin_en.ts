<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="qtn_acc::account_settings_title">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="qtn_acc::auth_dial_button">
        <source>Set up automatically</source>
        <translation>Set up automatically</translation>
    </message>
    <message id="qtn_acc::auth_dial_title">
        <source>Sign in to %1</source>
        <translation>Sign in to %1</translation>
    </message>
    <message id="qtn_acc::change_password">
        <source>Change password</source>
        <translation>Change password</translation>
    </message>
    <message id="qtn_acc::delete_account">
        <source>Delete account</source>
        <translation>Delete account</translation>
    </message>
    <message id="qtn_acc::delete_account_query">
        <source>Delete %1 from this device? Its settings and saved password are removed.</source>
        <translation>Delete %1 from this device? Its settings and saved password are removed.</translation>
    </message>
    <message id="qtn_acc::fill_in_password_infobanner">
        <source>Fill in the password</source>
        <translation>Fill in the password</translation>
    </message>
    <message id="qtn_acc::fill_in_username_infobanner">
        <source>Fill in the user name</source>
        <translation>Fill in the user name</translation>
    </message>
    <message id="qtn_acc::login_password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="qtn_acc::login_title1">
        <source>Add Exchange account</source>
        <translation>Add Exchange account</translation>
    </message>
    <message id="qtn_acc::login_username">
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message id="qtn_acc::setup_finished_text">
        <source>Your account has been added. It will start synchronising shortly.</source>
        <translation>Your account has been added. It will start synchronising shortly.</translation>
    </message>
    <message id="qtn_acc::setup_finished_title">
        <source>Account ready</source>
        <translation>Account ready</translation>
    </message>
    <message id="qtn_asnc::account_exists_error">
        <source>An account for %1 already exists on this device.</source>
        <translation>An account for %1 already exists on this device.</translation>
    </message>
    <message id="qtn_asnc::account_exists_title">
        <source>Account exists</source>
        <translation>Account exists</translation>
    </message>
    <message id="qtn_asnc::account_unnamed">
        <source>this account</source>
        <translation>this account</translation>
    </message>
    <message id="qtn_asnc::additional_sync_settings">
        <source>Additional sync settings</source>
        <translation>Additional sync settings</translation>
    </message>
    <message id="qtn_asnc::advanced_hide">
        <source>Hide advanced settings</source>
        <translation>Hide advanced settings</translation>
    </message>
    <message id="qtn_asnc::advanced_show">
        <source>Show advanced settings</source>
        <translation>Show advanced settings</translation>
    </message>
    <message id="qtn_asnc::apply_policies">
        <source>Apply the organisation&apos;s security policies</source>
        <translation>Apply the organisation&apos;s security policies</translation>
    </message>
    <message id="qtn_asnc::autodiscovery_fetch">
        <source>Looking up your server settings…</source>
        <translation>Looking up your server settings…</translation>
    </message>
    <message id="qtn_asnc::calendar">
        <source>Calendar, tasks and notes</source>
        <translation>Calendar, tasks and notes</translation>
    </message>
    <message id="qtn_asnc::calendar_default">
        <source>Default calendar</source>
        <translation>Default calendar</translation>
    </message>
    <message id="qtn_asnc::calendar_name">
        <source>Calendar name</source>
        <translation>Calendar name</translation>
    </message>
    <message id="qtn_asnc::change_settings">
        <source>Change settings</source>
        <translation>Change settings</translation>
    </message>
    <message id="qtn_asnc::checking_password">
        <source>Checking the new password with the server</source>
        <translation>Checking the new password with the server</translation>
    </message>
    <message id="qtn_asnc::confirm_plain_http">
        <source>The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?</source>
        <translation>The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?</translation>
    </message>
    <message id="qtn_asnc::confirm_redirect">
        <source>Your e-mail domain sends you to %1 for your settings. Send your user name and password there?</source>
        <translation>Your e-mail domain sends you to %1 for your settings. Send your user name and password there?</translation>
    </message>
    <message id="qtn_asnc::conflict_resolution">
        <source>When changes conflict</source>
        <translation>When changes conflict</translation>
    </message>
    <message id="qtn_asnc::connection_settings">
        <source>Connection settings</source>
        <translation>Connection settings</translation>
    </message>
    <message id="qtn_asnc::content_syncback">
        <source>Calendar items to sync</source>
        <translation>Calendar items to sync</translation>
    </message>
    <message id="qtn_asnc::continue_there">
        <source>Continue there</source>
        <translation>Continue there</translation>
    </message>
    <message id="qtn_asnc::default_calendar">
        <source>Use as default calendar</source>
        <translation>Use as default calendar</translation>
    </message>
    <message id="qtn_asnc::device_wins">
        <source>Device wins</source>
        <translation>Device wins</translation>
    </message>
    <message id="qtn_asnc::discovery_address">
        <source>Your settings can only be looked up for a complete address, such as name@example.com.</source>
        <translation>Your settings can only be looked up for a complete address, such as name@example.com.</translation>
    </message>
    <message id="qtn_asnc::discovery_certificate_refused">
        <source>The server&apos;s certificate was not accepted, so your settings could not be fetched. Enter them manually.</source>
        <translation>The server&apos;s certificate was not accepted, so your settings could not be fetched. Enter them manually.</translation>
    </message>
    <message id="qtn_asnc::discovery_domain_not_found">
        <source>The domain %1 does not exist. Check your e-mail address.</source>
        <translation>The domain %1 does not exist. Check your e-mail address.</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_address">
        <source>Check your e-mail address</source>
        <translation>Check your e-mail address</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_certificate">
        <source>Certificate not accepted</source>
        <translation>Certificate not accepted</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_domain">
        <source>Domain not found</source>
        <translation>Domain not found</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_no_connection">
        <source>Could not connect</source>
        <translation>Could not connect</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_not_found">
        <source>Settings not found</source>
        <translation>Settings not found</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_offline">
        <source>No network connection</source>
        <translation>No network connection</translation>
    </message>
    <message id="qtn_asnc::discovery_no_connection">
        <source>Could not connect to the server of your e-mail domain. Check your connection, or enter your settings manually.</source>
        <translation>Could not connect to the server of your e-mail domain. Check your connection, or enter your settings manually.</translation>
    </message>
    <message id="qtn_asnc::discovery_offline">
        <source>Connect to a network to look up your settings, or enter them manually.</source>
        <translation>Connect to a network to look up your settings, or enter them manually.</translation>
    </message>
    <message id="qtn_asnc::do_not_send">
        <source>Do not send</source>
        <translation>Do not send</translation>
    </message>
    <message id="qtn_asnc::do_not_store">
        <source>Do not store</source>
        <translation>Do not store</translation>
    </message>
    <message id="qtn_asnc::domain_optional">
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message id="qtn_asnc::enter_manually">
        <source>Enter settings manually</source>
        <translation>Enter settings manually</translation>
    </message>
    <message id="qtn_asnc::error_forbidden">
        <source>%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your IT department.</source>
        <translation>%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::error_heading_forbidden">
        <source>Access refused</source>
        <translation>Access refused</translation>
    </message>
    <message id="qtn_asnc::error_heading_no_answer">
        <source>No answer from the server</source>
        <translation>No answer from the server</translation>
    </message>
    <message id="qtn_asnc::error_heading_server">
        <source>Server not found</source>
        <translation>Server not found</translation>
    </message>
    <message id="qtn_asnc::error_heading_sign_in">
        <source>Sign-in not possible</source>
        <translation>Sign-in not possible</translation>
    </message>
    <message id="qtn_asnc::error_no_response">
        <source>The server did not respond. Try again later.</source>
        <translation>The server did not respond. Try again later.</translation>
    </message>
    <message id="qtn_asnc::error_server_address">
        <source>This is not an Exchange ActiveSync server. Check the server address.</source>
        <translation>This is not an Exchange ActiveSync server. Check the server address.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_microsoft365">
        <source>Your organisation signs you in with Microsoft 365, and this device has not been set up for your organisation's sign-in yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>Your organisation signs you in with Microsoft 365, and this device has not been set up for your organisation's sign-in yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_not_supported">
        <source>Your server asks for a way of signing in that this device does not offer. Ask your IT department whether your account can sign in with a password.</source>
        <translation>Your server asks for a way of signing in that this device does not offer. Ask your IT department whether your account can sign in with a password.</translation>
    </message>
    <message id="qtn_asnc::error_too_many_accounts">
        <source>No more Exchange accounts can be added to this device.</source>
        <translation>No more Exchange accounts can be added to this device.</translation>
    </message>
    <message id="qtn_asnc::last_sync_details">
        <source>Last sync details</source>
        <translation>Last sync details</translation>
    </message>
    <message id="qtn_asnc::login_domain">
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message id="qtn_asnc::mail_address">
        <source>E-mail address</source>
        <translation>E-mail address</translation>
    </message>
    <message id="qtn_asnc::mail_syncback">
        <source>Mail to sync</source>
        <translation>Mail to sync</translation>
    </message>
    <message id="qtn_asnc::mailbox_default">
        <source>Default mailbox</source>
        <translation>Default mailbox</translation>
    </message>
    <message id="qtn_asnc::manual_setup">
        <source>Set up manually</source>
        <translation>Set up manually</translation>
    </message>
    <message id="qtn_asnc::no_client_certificates">
        <source>No client certificates are installed on this device.</source>
        <translation>No client certificates are installed on this device.</translation>
    </message>
    <message id="qtn_asnc::oauth_blocked">
        <source>Your organisation's access policy does not allow signing in from this device. Ask your IT department.</source>
        <translation>Your organisation's access policy does not allow signing in from this device. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_expired">
        <source>The sign-in in the browser was not finished in time. Try again, and finish it within a few minutes.</source>
        <translation>The sign-in in the browser was not finished in time. Try again, and finish it within a few minutes.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_instructions">
        <source>Sign in on the page that opened in your browser. This page goes on by itself once you have.</source>
        <translation>Sign in on the page that opened in your browser. This page goes on by itself once you have.</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id">
        <source>OAuth client id (optional)</source>
        <translation>OAuth client id (optional)</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id_prompt">
        <source>Leave it empty to use the one set up on this device.</source>
        <translation>Leave it empty to use the one set up on this device.</translation>
    </message>
    <message id="qtn_asnc::oauth_code_copied">
        <source>Code copied</source>
        <translation>Code copied</translation>
    </message>
    <message id="qtn_asnc::oauth_contacting">
        <source>Contacting your organisation's sign-in server…</source>
        <translation>Contacting your organisation's sign-in server…</translation>
    </message>
    <message id="qtn_asnc::oauth_copy_code">
        <source>Copy code</source>
        <translation>Copy code</translation>
    </message>
    <message id="qtn_asnc::oauth_denied">
        <source>The sign-in was declined on your organisation's sign-in page. If you did not decline it, try again; if it happens again, ask your IT department.</source>
        <translation>The sign-in was declined on your organisation's sign-in page. If you did not decline it, try again; if it happens again, ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::oauth_expired">
        <source>The code expired before the sign-in was approved. Try again for a new code.</source>
        <translation>The code expired before the sign-in was approved. Try again for a new code.</translation>
    </message>
    <message id="qtn_asnc::oauth_expires_in" numerus="yes">
        <source>Expires in %n min</source>
        <translation>
            <numerusform>Expires in %n min</numerusform>
            <numerusform>Expires in %n min</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::oauth_expires_soon">
        <source>Expires in less than a minute</source>
        <translation>Expires in less than a minute</translation>
    </message>
    <message id="qtn_asnc::oauth_failed">
        <source>The sign-in server %1 did not answer as one should.</source>
        <translation>The sign-in server %1 did not answer as one should.</translation>
    </message>
    <message id="qtn_asnc::oauth_foreign_authority">
        <source>To sign in, the server sends you to %1, which is not part of %2. Continue there?</source>
        <translation>To sign in, the server sends you to %1, which is not part of %2. Continue there?</translation>
    </message>
    <message id="qtn_asnc::oauth_group">
        <source>Organisation sign-in</source>
        <translation>Organisation sign-in</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_blocked">
        <source>Blocked by your organisation</source>
        <translation>Blocked by your organisation</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_denied">
        <source>Sign-in declined</source>
        <translation>Sign-in declined</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_expired">
        <source>Sign-in timed out</source>
        <translation>Sign-in timed out</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_failed">
        <source>Sign-in failed</source>
        <translation>Sign-in failed</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_client">
        <source>This app is not registered</source>
        <translation>This app is not registered</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_scope">
        <source>Mailbox access not granted</source>
        <translation>Mailbox access not granted</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_needs_approval">
        <source>Approval needed</source>
        <translation>Approval needed</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_no_client">
        <source>Your organisation's sign-in is not set up</source>
        <translation>Your organisation's sign-in is not set up</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_port">
        <source>The sign-in could not start</source>
        <translation>The sign-in could not start</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_try_later">
        <source>Sign-in service unavailable</source>
        <translation>Sign-in service unavailable</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_account">
        <source>Wrong kind of account</source>
        <translation>Wrong kind of account</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_user">
        <source>Signed in as someone else</source>
        <translation>Signed in as someone else</translation>
    </message>
    <message id="qtn_asnc::oauth_instructions">
        <source>Your organisation signs you in on its own page. Open the address below on this or any other device and enter the code.</source>
        <translation>Your organisation signs you in on its own page. Open the address below on this or any other device and enter the code.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_client">
        <source>Your organisation does not accept this app. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>Your organisation does not accept this app. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_scope">
        <source>The sign-in server %1 does not grant access to the mailbox.</source>
        <translation>The sign-in server %1 does not grant access to the mailbox.</translation>
    </message>
    <message id="qtn_asnc::oauth_needs_approval">
        <source>Your organisation has to approve this app before you can sign in with it. Ask your IT department to approve it, then try again.</source>
        <translation>Your organisation has to approve this app before you can sign in with it. Ask your IT department to approve it, then try again.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_client">
        <source>%1 signs you in on your organisation's own sign-in page, and this device has not been set up for it yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>%1 signs you in on your organisation's own sign-in page, and this device has not been set up for it yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_connection">
        <source>Could not reach the sign-in server %1. Check the connection and try again.</source>
        <translation>Could not reach the sign-in server %1. Check the connection and try again.</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser">
        <source>Open browser</source>
        <translation>Open browser</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser_again">
        <source>Open browser again</source>
        <translation>Open browser again</translation>
    </message>
    <message id="qtn_asnc::oauth_port_in_use">
        <source>Another app on this device uses the port the sign-in needs. Close it and try again.</source>
        <translation>Another app on this device uses the port the sign-in needs. Close it and try again.</translation>
    </message>
    <message id="qtn_asnc::oauth_qr">
        <source>QR code of the sign-in address</source>
        <translation>QR code of the sign-in address</translation>
    </message>
    <message id="qtn_asnc::oauth_sign_in_again">
        <source>Sign in again</source>
        <translation>Sign in again</translation>
    </message>
    <message id="qtn_asnc::oauth_tenant">
        <source>Tenant (optional)</source>
        <translation>Tenant (optional)</translation>
    </message>
    <message id="qtn_asnc::oauth_title">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="qtn_asnc::oauth_token_not_sent">
        <source>Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your IT department.</source>
        <translation>Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::oauth_token_refused">
        <source>The server did not accept your sign-in. Sign in again?</source>
        <translation>The server did not accept your sign-in. Sign in again?</translation>
    </message>
    <message id="qtn_asnc::oauth_try_again">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="qtn_asnc::oauth_try_later">
        <source>The sign-in service %1 is not available just now. Try again later.</source>
        <translation>The sign-in service %1 is not available just now. Try again later.</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting">
        <source>Waiting for you to approve the sign-in…</source>
        <translation>Waiting for you to approve the sign-in…</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting_browser">
        <source>Waiting for the browser…</source>
        <translation>Waiting for the browser…</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_account">
        <source>This account cannot be used here. Sign in with your work or school account.</source>
        <translation>This account cannot be used here. Sign in with your work or school account.</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_user">
        <source>You signed in as %1, not %2. Sign in again with %2.</source>
        <translation>You signed in as %1, not %2. Sign in again with %2.</translation>
    </message>
    <message id="qtn_asnc::password_needed">
        <source>The server signs in with a password. Type your password and try again.</source>
        <translation>The server signs in with a password. Type your password and try again.</translation>
    </message>
    <message id="qtn_asnc::password_optional">
        <source>Leave it empty only if your organisation signs you in on its own page.</source>
        <translation>Leave it empty only if your organisation signs you in on its own page.</translation>
    </message>
    <message id="qtn_asnc::password_unchecked_query">
        <source>The new password could not be checked with %1. Store it anyway?</source>
        <translation>The new password could not be checked with %1. Store it anyway?</translation>
    </message>
    <message id="qtn_asnc::policy_accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="qtn_asnc::policy_alphanumeric">
        <source>A password with both letters and digits</source>
        <translation>A password with both letters and digits</translation>
    </message>
    <message id="qtn_asnc::policy_approved_apps">
        <source>Only applications your organisation approved</source>
        <translation>Only applications your organisation approved</translation>
    </message>
    <message id="qtn_asnc::policy_blocked_apps">
        <source>These built-in applications blocked: %1</source>
        <translation>These built-in applications blocked: %1</translation>
    </message>
    <message id="qtn_asnc::policy_bluetooth_handsfree">
        <source>Bluetooth for hands-free use only</source>
        <translation>Bluetooth for hands-free use only</translation>
    </message>
    <message id="qtn_asnc::policy_card_encryption">
        <source>Memory cards encrypted</source>
        <translation>Memory cards encrypted</translation>
    </message>
    <message id="qtn_asnc::policy_complex">
        <source>At least %1 kinds of characters in the password (capitals, small letters, digits, symbols)</source>
        <translation>At least %1 kinds of characters in the password (capitals, small letters, digits, symbols)</translation>
    </message>
    <message id="qtn_asnc::policy_encryption">
        <source>The device's storage encrypted</source>
        <translation>The device's storage encrypted</translation>
    </message>
    <message id="qtn_asnc::policy_expiration">
        <source>A new password every %1 days</source>
        <translation>A new password every %1 days</translation>
    </message>
    <message id="qtn_asnc::policy_history">
        <source>None of the last %1 passwords again</source>
        <translation>None of the last %1 passwords again</translation>
    </message>
    <message id="qtn_asnc::policy_intro">
        <source>Your organisation requires this device to have:</source>
        <translation>Your organisation requires this device to have:</translation>
    </message>
    <message id="qtn_asnc::policy_lock_after">
        <source>The device locks after %1 minutes without use</source>
        <translation>The device locks after %1 minutes without use</translation>
    </message>
    <message id="qtn_asnc::policy_min_length">
        <source>A password of at least %1 characters</source>
        <translation>A password of at least %1 characters</translation>
    </message>
    <message id="qtn_asnc::policy_no_bluetooth">
        <source>No Bluetooth</source>
        <translation>No Bluetooth</translation>
    </message>
    <message id="qtn_asnc::policy_no_browser">
        <source>No web browser</source>
        <translation>No web browser</translation>
    </message>
    <message id="qtn_asnc::policy_no_camera">
        <source>No camera</source>
        <translation>No camera</translation>
    </message>
    <message id="qtn_asnc::policy_no_consumer_email">
        <source>No personal e-mail accounts</source>
        <translation>No personal e-mail accounts</translation>
    </message>
    <message id="qtn_asnc::policy_no_desktop_sync">
        <source>No synchronising with a computer</source>
        <translation>No synchronising with a computer</translation>
    </message>
    <message id="qtn_asnc::policy_no_irda">
        <source>No infrared</source>
        <translation>No infrared</translation>
    </message>
    <message id="qtn_asnc::policy_no_pop_imap">
        <source>No other POP or IMAP e-mail accounts</source>
        <translation>No other POP or IMAP e-mail accounts</translation>
    </message>
    <message id="qtn_asnc::policy_no_remote_desktop">
        <source>No remote desktop</source>
        <translation>No remote desktop</translation>
    </message>
    <message id="qtn_asnc::policy_no_sharing">
        <source>No sharing of the internet connection</source>
        <translation>No sharing of the internet connection</translation>
    </message>
    <message id="qtn_asnc::policy_no_simple">
        <source>No simple passwords such as 1111 or 1234</source>
        <translation>No simple passwords such as 1111 or 1234</translation>
    </message>
    <message id="qtn_asnc::policy_no_sms">
        <source>No text messages</source>
        <translation>No text messages</translation>
    </message>
    <message id="qtn_asnc::policy_no_storage_card">
        <source>No memory cards</source>
        <translation>No memory cards</translation>
    </message>
    <message id="qtn_asnc::policy_no_wifi">
        <source>No Wi-Fi</source>
        <translation>No Wi-Fi</translation>
    </message>
    <message id="qtn_asnc::policy_partly">
        <source>This device cannot enforce all of these itself. If you go on, your organisation is told that its policy is only partly met, and it may refuse this device.</source>
        <translation>This device cannot enforce all of these itself. If you go on, your organisation is told that its policy is only partly met, and it may refuse this device.</translation>
    </message>
    <message id="qtn_asnc::policy_password">
        <source>A password to unlock the device</source>
        <translation>A password to unlock the device</translation>
    </message>
    <message id="qtn_asnc::policy_roaming">
        <source>No automatic synchronisation while roaming</source>
        <translation>No automatic synchronisation while roaming</translation>
    </message>
    <message id="qtn_asnc::policy_signed_apps">
        <source>Only signed applications</source>
        <translation>Only signed applications</translation>
    </message>
    <message id="qtn_asnc::policy_signed_packages">
        <source>Only signed installation packages</source>
        <translation>Only signed installation packages</translation>
    </message>
    <message id="qtn_asnc::policy_title">
        <source>Security policy</source>
        <translation>Security policy</translation>
    </message>
    <message id="qtn_asnc::policy_wipe_after">
        <source>The device is wiped after %1 wrong passwords</source>
        <translation>The device is wiped after %1 wrong passwords</translation>
    </message>
    <message id="qtn_asnc::progress_mailbox">
        <source>Checking your mailbox…</source>
        <translation>Checking your mailbox…</translation>
    </message>
    <message id="qtn_asnc::progress_policy">
        <source>Applying your organisation's security policy…</source>
        <translation>Applying your organisation's security policy…</translation>
    </message>
    <message id="qtn_asnc::proof_access_denied">
        <source>The server denied this device access to your mailbox. Ask your IT department.</source>
        <translation>The server denied this device access to your mailbox. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_account_blocked">
        <source>Your account is blocked. Ask your IT department.</source>
        <translation>Your account is blocked. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_account_disabled">
        <source>Your account is disabled. Ask your IT department.</source>
        <translation>Your account is disabled. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_busy">
        <source>%1 is busy. Try again in a few minutes.</source>
        <translation>%1 is busy. Try again in a few minutes.</translation>
    </message>
    <message id="qtn_asnc::proof_command_missing">
        <source>%1 does not offer what this device needs to synchronise (%2).</source>
        <translation>%1 does not offer what this device needs to synchronise (%2).</translation>
    </message>
    <message id="qtn_asnc::proof_device_blocked">
        <source>Your organisation has blocked this device. Ask your IT department to allow it.</source>
        <translation>Your organisation has blocked this device. Ask your IT department to allow it.</translation>
    </message>
    <message id="qtn_asnc::proof_heading_busy">
        <source>Server busy</source>
        <translation>Server busy</translation>
    </message>
    <message id="qtn_asnc::proof_heading_refused">
        <source>Account not added</source>
        <translation>Account not added</translation>
    </message>
    <message id="qtn_asnc::proof_heading_sign_in">
        <source>Sign-in refused</source>
        <translation>Sign-in refused</translation>
    </message>
    <message id="qtn_asnc::proof_mailbox_cannot_sync">
        <source>Your mailbox is on a server that cannot synchronise with this device. Ask your IT department.</source>
        <translation>Your mailbox is on a server that cannot synchronise with this device. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_moved">
        <source>Your mailbox has moved, and %1 did not say where to in a way this device can follow. Ask your IT department for your new server's address.</source>
        <translation>Your mailbox has moved, and %1 did not say where to in a way this device can follow. Ask your IT department for your new server's address.</translation>
    </message>
    <message id="qtn_asnc::proof_no_version">
        <source>%1 speaks only versions of ActiveSync that this device does not support.</source>
        <translation>%1 speaks only versions of ActiveSync that this device does not support.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired">
        <source>Your password has expired. Change it, then try again.</source>
        <translation>Your password has expired. Change it, then try again.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired_link">
        <source>Your password has expired. Change it at %1, then try again.</source>
        <translation>Your password has expired. Change it at %1, then try again.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_declined">
        <source>Your organisation's security policy was not accepted, so the account was not added.</source>
        <translation>Your organisation's security policy was not accepted, so the account was not added.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_not_met">
        <source>Your organisation's security policy cannot be met on this device. Ask your IT department to allow this device.</source>
        <translation>Your organisation's security policy cannot be met on this device. Ask your IT department to allow this device.</translation>
    </message>
    <message id="qtn_asnc::proof_provisioning_off">
        <source>%1 requires a security policy on this device, and applying security policies is switched off for this account. Switch it on in the connection settings.</source>
        <translation>%1 requires a security policy on this device, and applying security policies is switched off for this account. Switch it on in the connection settings.</translation>
    </message>
    <message id="qtn_asnc::proof_remote_wipe">
        <source>Your organisation has asked to wipe this account from this device. The account was not added. Ask your IT department.</source>
        <translation>Your organisation has asked to wipe this account from this device. The account was not added. Ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_server_error">
        <source>%1 could not list your folders. Try again later; if it goes on, ask your IT department.</source>
        <translation>%1 could not list your folders. Try again later; if it goes on, ask your IT department.</translation>
    </message>
    <message id="qtn_asnc::proof_summary">
        <source>Checked with your server: %1 folders, including %2.</source>
        <translation>Checked with your server: %1 folders, including %2.</translation>
    </message>
    <message id="qtn_asnc::proof_summary_plain">
        <source>Checked with your server: %1 folders.</source>
        <translation>Checked with your server: %1 folders.</translation>
    </message>
    <message id="qtn_asnc::proof_too_many_devices">
        <source>Your account already has as many devices as your organisation allows. Remove a device you no longer use in your mail's web portal, then try again.</source>
        <translation>Your account already has as many devices as your organisation allows. Remove a device you no longer use in your mail's web portal, then try again.</translation>
    </message>
    <message id="qtn_asnc::proof_user_disabled">
        <source>Synchronising with a phone is not enabled for your account. Ask your IT department to enable ActiveSync for you.</source>
        <translation>Synchronising with a phone is not enabled for your account. Ask your IT department to enable ActiveSync for you.</translation>
    </message>
    <message id="qtn_asnc::proof_version_refused">
        <source>%1 refused every version of ActiveSync that this device speaks.</source>
        <translation>%1 refused every version of ActiveSync that this device speaks.</translation>
    </message>
    <message id="qtn_asnc::send_there">
        <source>Send them there</source>
        <translation>Send them there</translation>
    </message>
    <message id="qtn_asnc::send_unencrypted">
        <source>Send without encryption</source>
        <translation>Send without encryption</translation>
    </message>
    <message id="qtn_asnc::server_says">
        <source>The server says: %1</source>
        <translation>The server says: %1</translation>
    </message>
    <message id="qtn_asnc::server_wins">
        <source>Server wins</source>
        <translation>Server wins</translation>
    </message>
    <message id="qtn_asnc::settings_check_failed">
        <source>Your changes could not be checked after saving. Try again.</source>
        <translation>Your changes could not be checked after saving. Try again.</translation>
    </message>
    <message id="qtn_asnc::settings_title">
        <source>Exchange account</source>
        <translation>Exchange account</translation>
    </message>
    <message id="qtn_asnc::setup_check_settings">
        <source>Could not connect to the server. Check the settings and try again.</source>
        <translation>Could not connect to the server. Check the settings and try again.</translation>
    </message>
    <message id="qtn_asnc::setup_connection_error">
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message id="qtn_asnc::setup_verify">
        <source>Checking your settings</source>
        <translation>Checking your settings</translation>
    </message>
    <message id="qtn_asnc::setup_verify_desc">
        <source>Connecting to the server to confirm your user name and password…</source>
        <translation>Connecting to the server to confirm your user name and password…</translation>
    </message>
    <message id="qtn_asnc::sign_in_refused">
        <source>The server did not accept the user name or password.</source>
        <translation>The server did not accept the user name or password.</translation>
    </message>
    <message id="qtn_asnc::sing_in_sheet">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="qtn_asnc::store_check_failed">
        <source>Your account was saved but could not be checked afterwards, so it was not kept. Try again.</source>
        <translation>Your account was saved but could not be checked afterwards, so it was not kept. Try again.</translation>
    </message>
    <message id="qtn_asnc::store_folder_error">
        <source>Accounts cannot be saved on this device: %1</source>
        <translation>Accounts cannot be saved on this device: %1</translation>
    </message>
    <message id="qtn_asnc::store_lock_busy">
        <source>Another account set-up is still saving. Wait for it to finish, then try again.</source>
        <translation>Another account set-up is still saving. Wait for it to finish, then try again.</translation>
    </message>
    <message id="qtn_asnc::store_unchecked">
        <source>Store it</source>
        <translation>Store it</translation>
    </message>
    <message id="qtn_asnc::sync_completed_tasks">
        <source>Sync completed tasks</source>
        <translation>Sync completed tasks</translation>
    </message>
    <message id="qtn_asnc::sync_contacts_desc" numerus="yes">
        <source>There are %n contacts on this device. Do you want to add them to this account?</source>
        <translation>
            <numerusform>There is %n contact on this device. Do you want to add it to this account?</numerusform>
            <numerusform>There are %n contacts on this device. Do you want to add them to this account?</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::sync_contacts_query">
        <source>Import contacts?</source>
        <translation>Import contacts?</translation>
    </message>
    <message id="qtn_asnc::syncback_2weeks" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>%n week back</numerusform>
            <numerusform>%n weeks back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3days" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>%n day back</numerusform>
            <numerusform>%n days back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n month back</numerusform>
            <numerusform>%n months back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_6months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n month back</numerusform>
            <numerusform>%n months back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_all_events">
        <source>All events</source>
        <translation>All events</translation>
    </message>
    <message id="qtn_asnc::syncback_day" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>%n day back</numerusform>
            <numerusform>%n days back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_month" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>%n month back</numerusform>
            <numerusform>%n months back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_week" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>%n week back</numerusform>
            <numerusform>%n weeks back</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::title">
        <source>Exchange ActiveSync</source>
        <translation>Exchange ActiveSync</translation>
    </message>
    <message id="qtn_asnc::username_optional">
        <source>If you leave it empty, your e-mail address is used.</source>
        <translation>If you leave it empty, your e-mail address is used.</translation>
    </message>
    <message id="qtn_asnc::vel_account_setup">
        <source>Your server settings are looked up for you.</source>
        <translation>Your server settings are looked up for you.</translation>
    </message>
    <message id="qtn_caln::select_color">
        <source>Select colour</source>
        <translation>Select colour</translation>
    </message>
    <message id="qtn_certman::accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="qtn_certman::certificate_unknown">
        <source>Unknown certificate</source>
        <translation>Unknown certificate</translation>
    </message>
    <message id="qtn_certman::certificatemanagertitle">
        <source>Certificates</source>
        <translation>Certificates</translation>
    </message>
    <message id="qtn_certman::expired">
        <source>Expired</source>
        <translation>Expired</translation>
    </message>
    <message id="qtn_certman::fingerprint">
        <source>SHA-256 fingerprint</source>
        <translation>SHA-256 fingerprint</translation>
    </message>
    <message id="qtn_certman::issuer">
        <source>Issued by</source>
        <translation>Issued by</translation>
    </message>
    <message id="qtn_certman::issuer_none">
        <source>No certificate</source>
        <translation>No certificate</translation>
    </message>
    <message id="qtn_certman::problem_blacklisted">
        <source>It is on the list of known bad certificates.</source>
        <translation>It is on the list of known bad certificates.</translation>
    </message>
    <message id="qtn_certman::problem_expired">
        <source>It has expired.</source>
        <translation>It has expired.</translation>
    </message>
    <message id="qtn_certman::problem_not_yet_valid">
        <source>It is not valid yet.</source>
        <translation>It is not valid yet.</translation>
    </message>
    <message id="qtn_certman::problem_self_signed">
        <source>It is signed by itself, not by an authority this device trusts.</source>
        <translation>It is signed by itself, not by an authority this device trusts.</translation>
    </message>
    <message id="qtn_certman::problem_untrusted">
        <source>It is not signed by an authority this device trusts.</source>
        <translation>It is not signed by an authority this device trusts.</translation>
    </message>
    <message id="qtn_certman::problems">
        <source>Problems</source>
        <translation>Problems</translation>
    </message>
    <message id="qtn_certman::question">
        <source>The server&#x27;s certificate cannot be trusted automatically. Accept it only if you know it is your server&#x27;s.</source>
        <translation>The server&#x27;s certificate cannot be trusted automatically. Accept it only if you know it is your server&#x27;s.</translation>
    </message>
    <message id="qtn_certman::reject">
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message id="qtn_certman::subject">
        <source>Issued to</source>
        <translation>Issued to</translation>
    </message>
    <message id="qtn_certman::untrusted_title">
        <source>Untrusted certificate</source>
        <translation>Untrusted certificate</translation>
    </message>
    <message id="qtn_certman::validity">
        <source>Valid</source>
        <translation>Valid</translation>
    </message>
    <message id="qtn_comm::appname_cont">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="qtn_comm::appname_gal">
        <source>Global address list</source>
        <translation>Global address list</translation>
    </message>
    <message id="qtn_comm::appname_mail">
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message id="qtn_comm::back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="qtn_comm::cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="qtn_comm::command_done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="qtn_comm::command_next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="qtn_comm::hide_details">
        <source>Hide details</source>
        <translation>Hide details</translation>
    </message>
    <message id="qtn_comm::no">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="qtn_comm::ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="qtn_comm::save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="qtn_comm::show_details">
        <source>Show details</source>
        <translation>Show details</translation>
    </message>
    <message id="qtn_comm::show_password">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="qtn_comm::sign_in">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="qtn_comm::warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="qtn_comm::working">
        <source>Working</source>
        <translation>Working</translation>
    </message>
    <message id="qtn_comm::yes">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="qtn_comm_time_daily">
        <source>Once a day</source>
        <translation>Once a day</translation>
    </message>
    <message id="qtn_conn::select_client_cert">
        <source>Client certificate</source>
        <translation>Client certificate</translation>
    </message>
    <message id="qtn_mail::default_signature">
        <source>Sent from my %1</source>
        <translation>Sent from my %1</translation>
    </message>
    <message id="qtn_mail::fill_in_email_infobanner">
        <source>Fill in the e-mail address</source>
        <translation>Fill in the e-mail address</translation>
    </message>
    <message id="qtn_mail::fill_in_mailbox_name">
        <source>Fill in the mailbox name</source>
        <translation>Fill in the mailbox name</translation>
    </message>
    <message id="qtn_mail::fill_in_port_infobanner">
        <source>Fill in the port</source>
        <translation>Fill in the port</translation>
    </message>
    <message id="qtn_mail::fill_in_server_infobanner">
        <source>Fill in the server address</source>
        <translation>Fill in the server address</translation>
    </message>
    <message id="qtn_mail::generic_error">
        <source>Something went wrong. Try again.</source>
        <translation>Something went wrong. Try again.</translation>
    </message>
    <message id="qtn_mail::inbox_name">
        <source>Mailbox name</source>
        <translation>Mailbox name</translation>
    </message>
    <message id="qtn_mail::include_sign">
        <source>Include signature</source>
        <translation>Include signature</translation>
    </message>
    <message id="qtn_mail::invalidemailaddress">
        <source>%1 is not a valid e-mail address</source>
        <translation>%1 is not a valid e-mail address</translation>
    </message>
    <message id="qtn_mail::nsa_settings_error">
        <source>Your server settings could not be found. Enter them manually.</source>
        <translation>Your server settings could not be found. Enter them manually.</translation>
    </message>
    <message id="qtn_mail::port">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="qtn_mail::security_protocol">
        <source>Secure connection (TLS)</source>
        <translation>Secure connection (TLS)</translation>
    </message>
    <message id="qtn_mail::serveraddress">
        <source>Server address</source>
        <translation>Server address</translation>
    </message>
    <message id="qtn_mail::signature">
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message id="qtn_mail::signature_text">
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message id="qtn_sync::name">
        <source>Synchronisation</source>
        <translation>Synchronisation</translation>
    </message>
    <message id="qtn_sync::sch_every">
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message id="qtn_sync::sch_from">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="qtn_sync::sch_hours" numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_minutes" numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_offpeak">
        <source>Sync outside peak hours</source>
        <translation>Sync outside peak hours</translation>
    </message>
    <message id="qtn_sync::sch_offpeak_interval">
        <source>Interval outside peak hours</source>
        <translation>Interval outside peak hours</translation>
    </message>
    <message id="qtn_sync::sch_peak">
        <source>Sync during peak hours</source>
        <translation>Sync during peak hours</translation>
    </message>
    <message id="qtn_sync::sch_peak_begin">
        <source>Peak hours begin</source>
        <translation>Peak hours begin</translation>
    </message>
    <message id="qtn_sync::sch_peak_days">
        <source>Peak days</source>
        <translation>Peak days</translation>
    </message>
    <message id="qtn_sync::sch_peak_end">
        <source>Peak hours end</source>
        <translation>Peak hours end</translation>
    </message>
    <message id="qtn_sync::sch_peak_interval">
        <source>Interval during peak hours</source>
        <translation>Interval during peak hours</translation>
    </message>
    <message id="qtn_sync::sch_tit">
        <source>Sync schedule</source>
        <translation>Sync schedule</translation>
    </message>
    <message id="qtn_sync::sch_to">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="qtn_sync_sch_manual">
        <source>Manually</source>
        <translation>Manually</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_auto">
        <source>Always on</source>
        <translation>Always on</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hour">
        <source>Every hour</source>
        <translation>Every hour</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hours" numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>Every %n hour</numerusform>
            <numerusform>Every %n hours</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_mins" numerus="yes">
        <source>Every %n minutes</source>
        <translation>
            <numerusform>Every %n minute</numerusform>
            <numerusform>Every %n minutes</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_twiceaday">
        <source>Twice a day</source>
        <translation>Twice a day</translation>
    </message>
</context>
</TS>
