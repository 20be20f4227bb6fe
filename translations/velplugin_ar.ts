<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name></name>
    <message id="qtn_acc::account_settings_title">
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message id="qtn_acc::auth_dial_button">
        <source>Set up automatically</source>
        <translation>الإعداد تلقائيًا</translation>
    </message>
    <message id="qtn_acc::auth_dial_title">
        <source>Sign in to %1</source>
        <translation>تسجيل الدخول إلى %1</translation>
    </message>
    <message id="qtn_acc::change_password">
        <source>Change password</source>
        <translation>تغيير كلمة المرور</translation>
    </message>
    <message id="qtn_acc::delete_account">
        <source>Delete account</source>
        <translation>حذف الحساب</translation>
    </message>
    <message id="qtn_acc::delete_account_query">
        <source>Delete %1 from this device? Its settings and saved password are removed.</source>
        <translation>هل تريد حذف %1 من هذا الجهاز؟ ستُزال إعداداته وكلمة المرور المحفوظة.</translation>
    </message>
    <message id="qtn_acc::fill_in_password_infobanner">
        <source>Fill in the password</source>
        <translation>أدخل كلمة المرور</translation>
    </message>
    <message id="qtn_acc::fill_in_username_infobanner">
        <source>Fill in the user name</source>
        <translation>أدخل اسم المستخدم</translation>
    </message>
    <message id="qtn_acc::login_password">
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message id="qtn_acc::login_title1">
        <source>Add Exchange account</source>
        <translation>إضافة حساب Exchange</translation>
    </message>
    <message id="qtn_acc::login_username">
        <source>User name</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message id="qtn_acc::setup_finished_text">
        <source>Your account has been added. It will start synchronising shortly.</source>
        <translation>تمت إضافة حسابك. ستبدأ المزامنة قريبًا.</translation>
    </message>
    <message id="qtn_acc::setup_finished_title">
        <source>Account ready</source>
        <translation>الحساب جاهز</translation>
    </message>
    <message id="qtn_asnc::account_exists_error">
        <source>An account for %1 already exists on this device.</source>
        <translation>يوجد بالفعل حساب لـ %1 على هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::account_exists_title">
        <source>Account exists</source>
        <translation>الحساب موجود</translation>
    </message>
    <message id="qtn_asnc::account_unnamed">
        <source>this account</source>
        <translation>هذا الحساب</translation>
    </message>
    <message id="qtn_asnc::additional_sync_settings">
        <source>Additional sync settings</source>
        <translation>إعدادات مزامنة إضافية</translation>
    </message>
    <message id="qtn_asnc::advanced_hide">
        <source>Hide advanced settings</source>
        <translation>إخفاء الإعدادات المتقدمة</translation>
    </message>
    <message id="qtn_asnc::advanced_show">
        <source>Show advanced settings</source>
        <translation>إظهار الإعدادات المتقدمة</translation>
    </message>
    <message id="qtn_asnc::apply_policies">
        <source>Apply the organisation&apos;s security policies</source>
        <translation>تطبيق سياسات الأمان الخاصة بالمؤسسة</translation>
    </message>
    <message id="qtn_asnc::autodiscovery_fetch">
        <source>Looking up your server settings…</source>
        <translation>جارٍ البحث عن إعدادات الخادم…</translation>
    </message>
    <message id="qtn_asnc::calendar">
        <source>Calendar, tasks and notes</source>
        <translation>التقويم والمهام والملاحظات</translation>
    </message>
    <message id="qtn_asnc::calendar_default">
        <source>Default calendar</source>
        <translation>التقويم الافتراضي</translation>
    </message>
    <message id="qtn_asnc::calendar_name">
        <source>Calendar name</source>
        <translation>اسم التقويم</translation>
    </message>
    <message id="qtn_asnc::change_settings">
        <source>Change settings</source>
        <translation>تغيير الإعدادات</translation>
    </message>
    <message id="qtn_asnc::checking_password">
        <source>Checking the new password with the server</source>
        <translation>جارٍ التحقق من كلمة المرور الجديدة لدى الخادم</translation>
    </message>
    <message id="qtn_asnc::confirm_plain_http">
        <source>The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?</source>
        <translation>الاتصال بـ %1 غير مشفّر: ستكون كلمة مرورك مقروءة على الشبكة. هل تريد إرسالها رغم ذلك؟</translation>
    </message>
    <message id="qtn_asnc::confirm_redirect">
        <source>Your e-mail domain sends you to %1 for your settings. Send your user name and password there?</source>
        <translation>يحيلك نطاق بريدك الإلكتروني إلى %1 للحصول على إعداداتك. هل تريد إرسال اسم المستخدم وكلمة المرور إلى هناك؟</translation>
    </message>
    <message id="qtn_asnc::conflict_resolution">
        <source>When changes conflict</source>
        <translation>عند تعارض التغييرات</translation>
    </message>
    <message id="qtn_asnc::connection_settings">
        <source>Connection settings</source>
        <translation>إعدادات الاتصال</translation>
    </message>
    <message id="qtn_asnc::content_syncback">
        <source>Calendar items to sync</source>
        <translation>عناصر التقويم المراد مزامنتها</translation>
    </message>
    <message id="qtn_asnc::continue_there">
        <source>Continue there</source>
        <translation>المتابعة هناك</translation>
    </message>
    <message id="qtn_asnc::default_calendar">
        <source>Use as default calendar</source>
        <translation>استخدامه كتقويم افتراضي</translation>
    </message>
    <message id="qtn_asnc::device_wins">
        <source>Device wins</source>
        <translation>الأولوية للجهاز</translation>
    </message>
    <message id="qtn_asnc::discovery_address">
        <source>Your settings can only be looked up for a complete address, such as name@example.com.</source>
        <translation>لا يمكن البحث عن الإعدادات إلا لعنوان كامل مثل name@example.com.</translation>
    </message>
    <message id="qtn_asnc::discovery_certificate_refused">
        <source>The server&apos;s certificate was not accepted, so your settings could not be fetched. Enter them manually.</source>
        <translation>لم تُقبل شهادة الخادم، لذا تعذّر جلب إعداداتك. أدخلها يدويًا.</translation>
    </message>
    <message id="qtn_asnc::discovery_domain_not_found">
        <source>The domain %1 does not exist. Check your e-mail address.</source>
        <translation>النطاق %1 غير موجود. تحقق من عنوان بريدك الإلكتروني.</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_address">
        <source>Check your e-mail address</source>
        <translation>تحقق من عنوان بريدك الإلكتروني</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_certificate">
        <source>Certificate not accepted</source>
        <translation>لم تُقبل الشهادة</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_domain">
        <source>Domain not found</source>
        <translation>لم يُعثر على النطاق</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_no_connection">
        <source>Could not connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_not_found">
        <source>Settings not found</source>
        <translation>لم يُعثر على الإعدادات</translation>
    </message>
    <message id="qtn_asnc::discovery_heading_offline">
        <source>No network connection</source>
        <translation>لا يوجد اتصال بالشبكة</translation>
    </message>
    <message id="qtn_asnc::discovery_no_connection">
        <source>Could not connect to the server of your e-mail domain. Check your connection, or enter your settings manually.</source>
        <translation>تعذّر الاتصال بخادم نطاق بريدك الإلكتروني. تحقق من اتصالك، أو أدخل إعداداتك يدويًا.</translation>
    </message>
    <message id="qtn_asnc::discovery_offline">
        <source>Connect to a network to look up your settings, or enter them manually.</source>
        <translation>اتصل بشبكة للبحث عن إعداداتك، أو أدخلها يدويًا.</translation>
    </message>
    <message id="qtn_asnc::do_not_send">
        <source>Do not send</source>
        <translation>عدم الإرسال</translation>
    </message>
    <message id="qtn_asnc::do_not_store">
        <source>Do not store</source>
        <translation>عدم الحفظ</translation>
    </message>
    <message id="qtn_asnc::domain_optional">
        <source>Optional</source>
        <translation>اختياري</translation>
    </message>
    <message id="qtn_asnc::enter_manually">
        <source>Enter settings manually</source>
        <translation>إدخال الإعدادات يدويًا</translation>
    </message>
    <message id="qtn_asnc::error_forbidden">
        <source>%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your IT department.</source>
        <translation>قبل %1 تسجيل دخولك، لكنه لا يسمح لهذا الجهاز باستخدام صندوق بريدك: ربما لم يُفعَّل ActiveSync لحسابك، أو أن مؤسستك تحظر هذا الجهاز. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::error_heading_forbidden">
        <source>Access refused</source>
        <translation>رُفض الوصول</translation>
    </message>
    <message id="qtn_asnc::error_heading_no_answer">
        <source>No answer from the server</source>
        <translation>لا رد من الخادم</translation>
    </message>
    <message id="qtn_asnc::error_heading_server">
        <source>Server not found</source>
        <translation>لم يُعثر على الخادم</translation>
    </message>
    <message id="qtn_asnc::error_heading_sign_in">
        <source>Sign-in not possible</source>
        <translation>تسجيل الدخول غير ممكن</translation>
    </message>
    <message id="qtn_asnc::error_no_response">
        <source>The server did not respond. Try again later.</source>
        <translation>لم يستجب الخادم. حاول مرة أخرى لاحقًا.</translation>
    </message>
    <message id="qtn_asnc::error_server_address">
        <source>This is not an Exchange ActiveSync server. Check the server address.</source>
        <translation>هذا ليس خادم Exchange ActiveSync. تحقق من عنوان الخادم.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_microsoft365">
        <source>Your organisation signs you in with Microsoft 365, and this device has not been set up for your organisation's sign-in yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>تسجّل مؤسستك دخولك عبر Microsoft 365، ولم يُعدّ هذا الجهاز بعد لتسجيل الدخول الخاص بمؤسستك. اطلب من قسم تقنية المعلومات إعدادات تسجيل الدخول لإدخالها تحت «إظهار الإعدادات المتقدمة» في إعدادات الاتصال.</translation>
    </message>
    <message id="qtn_asnc::error_sign_in_not_supported">
        <source>Your server asks for a way of signing in that this device does not offer. Ask your IT department whether your account can sign in with a password.</source>
        <translation>يطلب خادمك طريقة لتسجيل الدخول لا يوفرها هذا الجهاز. اسأل قسم تقنية المعلومات عمّا إذا كان حسابك يستطيع تسجيل الدخول بكلمة مرور.</translation>
    </message>
    <message id="qtn_asnc::error_too_many_accounts">
        <source>No more Exchange accounts can be added to this device.</source>
        <translation>لا يمكن إضافة المزيد من حسابات Exchange إلى هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::last_sync_details">
        <source>Last sync details</source>
        <translation>تفاصيل آخر مزامنة</translation>
    </message>
    <message id="qtn_asnc::login_domain">
        <source>Domain</source>
        <translation>النطاق</translation>
    </message>
    <message id="qtn_asnc::mail_address">
        <source>E-mail address</source>
        <translation>عنوان البريد الإلكتروني</translation>
    </message>
    <message id="qtn_asnc::mail_syncback">
        <source>Mail to sync</source>
        <translation>البريد المراد مزامنته</translation>
    </message>
    <message id="qtn_asnc::mailbox_default">
        <source>Default mailbox</source>
        <translation>صندوق البريد الافتراضي</translation>
    </message>
    <message id="qtn_asnc::manual_setup">
        <source>Set up manually</source>
        <translation>الإعداد يدويًا</translation>
    </message>
    <message id="qtn_asnc::no_client_certificates">
        <source>No client certificates are installed on this device.</source>
        <translation>لا توجد شهادات عميل مثبتة على هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::oauth_blocked">
        <source>Your organisation's access policy does not allow signing in from this device. Ask your IT department.</source>
        <translation>لا تسمح سياسة الوصول في مؤسستك بتسجيل الدخول من هذا الجهاز. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_expired">
        <source>The sign-in in the browser was not finished in time. Try again, and finish it within a few minutes.</source>
        <translation>لم يكتمل تسجيل الدخول في المتصفح في الوقت المحدد. حاول مرة أخرى وأكمله خلال دقائق قليلة.</translation>
    </message>
    <message id="qtn_asnc::oauth_browser_instructions">
        <source>Sign in on the page that opened in your browser. This page goes on by itself once you have.</source>
        <translation>سجّل الدخول في الصفحة التي فُتحت في متصفحك. ستتابع هذه الصفحة من تلقاء نفسها بعد ذلك.</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id">
        <source>OAuth client id (optional)</source>
        <translation>معرّف عميل OAuth (اختياري)</translation>
    </message>
    <message id="qtn_asnc::oauth_client_id_prompt">
        <source>Leave it empty to use the one set up on this device.</source>
        <translation>اتركه فارغًا لاستخدام المعرّف المُعدّ على هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::oauth_code_copied">
        <source>Code copied</source>
        <translation>تم نسخ الرمز</translation>
    </message>
    <message id="qtn_asnc::oauth_contacting">
        <source>Contacting your organisation's sign-in server…</source>
        <translation>جارٍ الاتصال بخادم تسجيل الدخول في مؤسستك…</translation>
    </message>
    <message id="qtn_asnc::oauth_copy_code">
        <source>Copy code</source>
        <translation>نسخ الرمز</translation>
    </message>
    <message id="qtn_asnc::oauth_denied">
        <source>The sign-in was declined on your organisation's sign-in page. If you did not decline it, try again; if it happens again, ask your IT department.</source>
        <translation>رُفض تسجيل الدخول في صفحة تسجيل الدخول الخاصة بمؤسستك. إن لم تكن أنت من رفضه فحاول مرة أخرى؛ وإن تكرر ذلك فاسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::oauth_expired">
        <source>The code expired before the sign-in was approved. Try again for a new code.</source>
        <translation>انتهت صلاحية الرمز قبل الموافقة على تسجيل الدخول. حاول مرة أخرى للحصول على رمز جديد.</translation>
    </message>
    <message id="qtn_asnc::oauth_expires_in" numerus="yes">
        <source>Expires in %n min</source>
        <translation>
            <numerusform>تنتهي الصلاحية خلال %n دقيقة</numerusform>
            <numerusform>تنتهي الصلاحية خلال دقيقة واحدة</numerusform>
            <numerusform>تنتهي الصلاحية خلال دقيقتين</numerusform>
            <numerusform>تنتهي الصلاحية خلال %n دقائق</numerusform>
            <numerusform>تنتهي الصلاحية خلال %n دقيقة</numerusform>
            <numerusform>تنتهي الصلاحية خلال %n دقيقة</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::oauth_expires_soon">
        <source>Expires in less than a minute</source>
        <translation>تنتهي الصلاحية خلال أقل من دقيقة</translation>
    </message>
    <message id="qtn_asnc::oauth_failed">
        <source>The sign-in server %1 did not answer as one should.</source>
        <translation>لم يُجب خادم تسجيل الدخول %1 كما ينبغي.</translation>
    </message>
    <message id="qtn_asnc::oauth_foreign_authority">
        <source>To sign in, the server sends you to %1, which is not part of %2. Continue there?</source>
        <translation>لتسجيل الدخول يحيلك الخادم إلى %1، وهو ليس جزءًا من %2. هل تريد المتابعة هناك؟</translation>
    </message>
    <message id="qtn_asnc::oauth_group">
        <source>Organisation sign-in</source>
        <translation>تسجيل الدخول عبر المؤسسة</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_blocked">
        <source>Blocked by your organisation</source>
        <translation>محظور من مؤسستك</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_denied">
        <source>Sign-in declined</source>
        <translation>رُفض تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_expired">
        <source>Sign-in timed out</source>
        <translation>انتهت مهلة تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_failed">
        <source>Sign-in failed</source>
        <translation>فشل تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_client">
        <source>This app is not registered</source>
        <translation>هذا التطبيق غير مسجّل</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_invalid_scope">
        <source>Mailbox access not granted</source>
        <translation>لم يُمنح الوصول إلى صندوق البريد</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_needs_approval">
        <source>Approval needed</source>
        <translation>الموافقة مطلوبة</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_no_client">
        <source>Your organisation's sign-in is not set up</source>
        <translation>تسجيل الدخول الخاص بمؤسستك غير مُعدّ</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_port">
        <source>The sign-in could not start</source>
        <translation>تعذّر بدء تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_try_later">
        <source>Sign-in service unavailable</source>
        <translation>خدمة تسجيل الدخول غير متاحة</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_account">
        <source>Wrong kind of account</source>
        <translation>نوع الحساب غير مناسب</translation>
    </message>
    <message id="qtn_asnc::oauth_heading_wrong_user">
        <source>Signed in as someone else</source>
        <translation>سجّلت الدخول باسم شخص آخر</translation>
    </message>
    <message id="qtn_asnc::oauth_instructions">
        <source>Your organisation signs you in on its own page. Open the address below on this or any other device and enter the code.</source>
        <translation>تسجّل مؤسستك دخولك في صفحتها الخاصة. افتح العنوان أدناه على هذا الجهاز أو على أي جهاز آخر وأدخل الرمز.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_client">
        <source>Your organisation does not accept this app. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>لا تقبل مؤسستك هذا التطبيق. اطلب من قسم تقنية المعلومات إعدادات تسجيل الدخول لإدخالها تحت «إظهار الإعدادات المتقدمة» في إعدادات الاتصال.</translation>
    </message>
    <message id="qtn_asnc::oauth_invalid_scope">
        <source>The sign-in server %1 does not grant access to the mailbox.</source>
        <translation>لا يمنح خادم تسجيل الدخول %1 الوصول إلى صندوق البريد.</translation>
    </message>
    <message id="qtn_asnc::oauth_needs_approval">
        <source>Your organisation has to approve this app before you can sign in with it. Ask your IT department to approve it, then try again.</source>
        <translation>يجب أن توافق مؤسستك على هذا التطبيق قبل أن تتمكن من تسجيل الدخول به. اطلب الموافقة من قسم تقنية المعلومات، ثم حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_client">
        <source>%1 signs you in on your organisation's own sign-in page, and this device has not been set up for it yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings.</source>
        <translation>يسجّل %1 دخولك في صفحة تسجيل الدخول الخاصة بمؤسستك، ولم يُعدّ هذا الجهاز لذلك بعد. اطلب من قسم تقنية المعلومات إعدادات تسجيل الدخول لإدخالها تحت «إظهار الإعدادات المتقدمة» في إعدادات الاتصال.</translation>
    </message>
    <message id="qtn_asnc::oauth_no_connection">
        <source>Could not reach the sign-in server %1. Check the connection and try again.</source>
        <translation>تعذّر الوصول إلى خادم تسجيل الدخول %1. تحقق من الاتصال وحاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser">
        <source>Open browser</source>
        <translation>فتح المتصفح</translation>
    </message>
    <message id="qtn_asnc::oauth_open_browser_again">
        <source>Open browser again</source>
        <translation>فتح المتصفح مرة أخرى</translation>
    </message>
    <message id="qtn_asnc::oauth_port_in_use">
        <source>Another app on this device uses the port the sign-in needs. Close it and try again.</source>
        <translation>يستخدم تطبيق آخر على هذا الجهاز المنفذ الذي يحتاجه تسجيل الدخول. أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::oauth_qr">
        <source>QR code of the sign-in address</source>
        <translation>رمز QR لعنوان تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_sign_in_again">
        <source>Sign in again</source>
        <translation>تسجيل الدخول مرة أخرى</translation>
    </message>
    <message id="qtn_asnc::oauth_tenant">
        <source>Tenant (optional)</source>
        <translation>المستأجر (اختياري)</translation>
    </message>
    <message id="qtn_asnc::oauth_title">
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::oauth_token_not_sent">
        <source>Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your IT department.</source>
        <translation>لم يُرسل تسجيل دخولك إلى %1: شهادته ليست من الشهادات التي يثق بها هذا الجهاز من تلقاء نفسه. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::oauth_token_refused">
        <source>The server did not accept your sign-in. Sign in again?</source>
        <translation>لم يقبل الخادم تسجيل دخولك. هل تريد تسجيل الدخول مرة أخرى؟</translation>
    </message>
    <message id="qtn_asnc::oauth_try_again">
        <source>Try again</source>
        <translation>حاول مرة أخرى</translation>
    </message>
    <message id="qtn_asnc::oauth_try_later">
        <source>The sign-in service %1 is not available just now. Try again later.</source>
        <translation>خدمة تسجيل الدخول %1 غير متاحة الآن. حاول مرة أخرى لاحقًا.</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting">
        <source>Waiting for you to approve the sign-in…</source>
        <translation>في انتظار موافقتك على تسجيل الدخول…</translation>
    </message>
    <message id="qtn_asnc::oauth_waiting_browser">
        <source>Waiting for the browser…</source>
        <translation>في انتظار المتصفح…</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_account">
        <source>This account cannot be used here. Sign in with your work or school account.</source>
        <translation>لا يمكن استخدام هذا الحساب هنا. سجّل الدخول بحساب العمل أو المدرسة.</translation>
    </message>
    <message id="qtn_asnc::oauth_wrong_user">
        <source>You signed in as %1, not %2. Sign in again with %2.</source>
        <translation>سجّلت الدخول باسم %1 وليس %2. سجّل الدخول مرة أخرى باسم %2.</translation>
    </message>
    <message id="qtn_asnc::password_needed">
        <source>The server signs in with a password. Type your password and try again.</source>
        <translation>يسجّل الخادم الدخول بكلمة مرور. اكتب كلمة مرورك وحاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::password_optional">
        <source>Leave it empty only if your organisation signs you in on its own page.</source>
        <translation>اتركها فارغة فقط إذا كانت مؤسستك تسجّل دخولك في صفحتها الخاصة.</translation>
    </message>
    <message id="qtn_asnc::password_unchecked_query">
        <source>The new password could not be checked with %1. Store it anyway?</source>
        <translation>تعذّر التحقق من كلمة المرور الجديدة لدى %1. هل تريد حفظها رغم ذلك؟</translation>
    </message>
    <message id="qtn_asnc::policy_accept">
        <source>Accept</source>
        <translation>قبول</translation>
    </message>
    <message id="qtn_asnc::policy_alphanumeric">
        <source>A password with both letters and digits</source>
        <translation>كلمة مرور من حروف وأرقام معًا</translation>
    </message>
    <message id="qtn_asnc::policy_approved_apps">
        <source>Only applications your organisation approved</source>
        <translation>التطبيقات التي وافقت عليها مؤسستك فقط</translation>
    </message>
    <message id="qtn_asnc::policy_blocked_apps">
        <source>These built-in applications blocked: %1</source>
        <translation>حظر هذه التطبيقات المدمجة: %1</translation>
    </message>
    <message id="qtn_asnc::policy_bluetooth_handsfree">
        <source>Bluetooth for hands-free use only</source>
        <translation>البلوتوث للاستخدام بدون يدين فقط</translation>
    </message>
    <message id="qtn_asnc::policy_card_encryption">
        <source>Memory cards encrypted</source>
        <translation>تشفير بطاقات الذاكرة</translation>
    </message>
    <message id="qtn_asnc::policy_complex">
        <source>At least %1 kinds of characters in the password (capitals, small letters, digits, symbols)</source>
        <translation>%1 أنواع من الأحرف على الأقل في كلمة المرور (أحرف كبيرة، أحرف صغيرة، أرقام، رموز)</translation>
    </message>
    <message id="qtn_asnc::policy_encryption">
        <source>The device's storage encrypted</source>
        <translation>تشفير وحدة تخزين الجهاز</translation>
    </message>
    <message id="qtn_asnc::policy_expiration">
        <source>A new password every %1 days</source>
        <translation>كلمة مرور جديدة كل %1 يومًا</translation>
    </message>
    <message id="qtn_asnc::policy_history">
        <source>None of the last %1 passwords again</source>
        <translation>عدم تكرار أي من آخر %1 كلمات مرور</translation>
    </message>
    <message id="qtn_asnc::policy_intro">
        <source>Your organisation requires this device to have:</source>
        <translation>تشترط مؤسستك أن يتوفر في هذا الجهاز:</translation>
    </message>
    <message id="qtn_asnc::policy_lock_after">
        <source>The device locks after %1 minutes without use</source>
        <translation>يُقفل الجهاز بعد %1 دقيقة دون استخدام</translation>
    </message>
    <message id="qtn_asnc::policy_min_length">
        <source>A password of at least %1 characters</source>
        <translation>كلمة مرور من %1 أحرف على الأقل</translation>
    </message>
    <message id="qtn_asnc::policy_no_bluetooth">
        <source>No Bluetooth</source>
        <translation>بلا بلوتوث</translation>
    </message>
    <message id="qtn_asnc::policy_no_browser">
        <source>No web browser</source>
        <translation>بلا متصفح ويب</translation>
    </message>
    <message id="qtn_asnc::policy_no_camera">
        <source>No camera</source>
        <translation>بلا كاميرا</translation>
    </message>
    <message id="qtn_asnc::policy_no_consumer_email">
        <source>No personal e-mail accounts</source>
        <translation>بلا حسابات بريد إلكتروني شخصية</translation>
    </message>
    <message id="qtn_asnc::policy_no_desktop_sync">
        <source>No synchronising with a computer</source>
        <translation>بلا مزامنة مع حاسوب</translation>
    </message>
    <message id="qtn_asnc::policy_no_irda">
        <source>No infrared</source>
        <translation>بلا أشعة تحت حمراء</translation>
    </message>
    <message id="qtn_asnc::policy_no_pop_imap">
        <source>No other POP or IMAP e-mail accounts</source>
        <translation>بلا حسابات بريد POP أو IMAP أخرى</translation>
    </message>
    <message id="qtn_asnc::policy_no_remote_desktop">
        <source>No remote desktop</source>
        <translation>بلا سطح مكتب بعيد</translation>
    </message>
    <message id="qtn_asnc::policy_no_sharing">
        <source>No sharing of the internet connection</source>
        <translation>بلا مشاركة لاتصال الإنترنت</translation>
    </message>
    <message id="qtn_asnc::policy_no_simple">
        <source>No simple passwords such as 1111 or 1234</source>
        <translation>بلا كلمات مرور بسيطة مثل 1111 أو 1234</translation>
    </message>
    <message id="qtn_asnc::policy_no_sms">
        <source>No text messages</source>
        <translation>بلا رسائل نصية</translation>
    </message>
    <message id="qtn_asnc::policy_no_storage_card">
        <source>No memory cards</source>
        <translation>بلا بطاقات ذاكرة</translation>
    </message>
    <message id="qtn_asnc::policy_no_wifi">
        <source>No Wi-Fi</source>
        <translation>بلا Wi-Fi</translation>
    </message>
    <message id="qtn_asnc::policy_partly">
        <source>This device cannot enforce all of these itself. If you go on, your organisation is told that its policy is only partly met, and it may refuse this device.</source>
        <translation>لا يستطيع هذا الجهاز فرض كل ذلك بنفسه. إن تابعت فستُبلَّغ مؤسستك بأن سياستها مستوفاة جزئيًا فقط، وقد ترفض هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::policy_password">
        <source>A password to unlock the device</source>
        <translation>كلمة مرور لفتح قفل الجهاز</translation>
    </message>
    <message id="qtn_asnc::policy_roaming">
        <source>No automatic synchronisation while roaming</source>
        <translation>بلا مزامنة تلقائية أثناء التجوال</translation>
    </message>
    <message id="qtn_asnc::policy_signed_apps">
        <source>Only signed applications</source>
        <translation>التطبيقات الموقّعة فقط</translation>
    </message>
    <message id="qtn_asnc::policy_signed_packages">
        <source>Only signed installation packages</source>
        <translation>حزم التثبيت الموقّعة فقط</translation>
    </message>
    <message id="qtn_asnc::policy_title">
        <source>Security policy</source>
        <translation>سياسة الأمان</translation>
    </message>
    <message id="qtn_asnc::policy_wipe_after">
        <source>The device is wiped after %1 wrong passwords</source>
        <translation>يُمسح الجهاز بعد %1 محاولات خاطئة لكلمة المرور</translation>
    </message>
    <message id="qtn_asnc::progress_mailbox">
        <source>Checking your mailbox…</source>
        <translation>جارٍ فحص صندوق بريدك…</translation>
    </message>
    <message id="qtn_asnc::progress_policy">
        <source>Applying your organisation's security policy…</source>
        <translation>جارٍ تطبيق سياسة الأمان الخاصة بمؤسستك…</translation>
    </message>
    <message id="qtn_asnc::proof_access_denied">
        <source>The server denied this device access to your mailbox. Ask your IT department.</source>
        <translation>منع الخادم هذا الجهاز من الوصول إلى صندوق بريدك. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_account_blocked">
        <source>Your account is blocked. Ask your IT department.</source>
        <translation>حسابك محظور. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_account_disabled">
        <source>Your account is disabled. Ask your IT department.</source>
        <translation>حسابك معطّل. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_busy">
        <source>%1 is busy. Try again in a few minutes.</source>
        <translation>%1 مشغول. حاول مرة أخرى بعد بضع دقائق.</translation>
    </message>
    <message id="qtn_asnc::proof_command_missing">
        <source>%1 does not offer what this device needs to synchronise (%2).</source>
        <translation>لا يوفّر %1 ما يحتاجه هذا الجهاز للمزامنة (%2).</translation>
    </message>
    <message id="qtn_asnc::proof_device_blocked">
        <source>Your organisation has blocked this device. Ask your IT department to allow it.</source>
        <translation>حظرت مؤسستك هذا الجهاز. اطلب من قسم تقنية المعلومات السماح به.</translation>
    </message>
    <message id="qtn_asnc::proof_heading_busy">
        <source>Server busy</source>
        <translation>الخادم مشغول</translation>
    </message>
    <message id="qtn_asnc::proof_heading_refused">
        <source>Account not added</source>
        <translation>لم يُضف الحساب</translation>
    </message>
    <message id="qtn_asnc::proof_heading_sign_in">
        <source>Sign-in refused</source>
        <translation>رُفض تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::proof_mailbox_cannot_sync">
        <source>Your mailbox is on a server that cannot synchronise with this device. Ask your IT department.</source>
        <translation>صندوق بريدك على خادم لا يمكنه المزامنة مع هذا الجهاز. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_moved">
        <source>Your mailbox has moved, and %1 did not say where to in a way this device can follow. Ask your IT department for your new server's address.</source>
        <translation>نُقل صندوق بريدك، ولم يذكر %1 وجهته بطريقة يستطيع هذا الجهاز اتباعها. اطلب من قسم تقنية المعلومات عنوان خادمك الجديد.</translation>
    </message>
    <message id="qtn_asnc::proof_no_version">
        <source>%1 speaks only versions of ActiveSync that this device does not support.</source>
        <translation>لا يتحدث %1 إلا بإصدارات من ActiveSync لا يدعمها هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired">
        <source>Your password has expired. Change it, then try again.</source>
        <translation>انتهت صلاحية كلمة مرورك. غيّرها ثم حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::proof_password_expired_link">
        <source>Your password has expired. Change it at %1, then try again.</source>
        <translation>انتهت صلاحية كلمة مرورك. غيّرها على %1 ثم حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_declined">
        <source>Your organisation's security policy was not accepted, so the account was not added.</source>
        <translation>لم تُقبل سياسة الأمان الخاصة بمؤسستك، لذا لم يُضف الحساب.</translation>
    </message>
    <message id="qtn_asnc::proof_policy_not_met">
        <source>Your organisation's security policy cannot be met on this device. Ask your IT department to allow this device.</source>
        <translation>لا يمكن استيفاء سياسة الأمان الخاصة بمؤسستك على هذا الجهاز. اطلب من قسم تقنية المعلومات السماح بهذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::proof_provisioning_off">
        <source>%1 requires a security policy on this device, and applying security policies is switched off for this account. Switch it on in the connection settings.</source>
        <translation>يشترط %1 سياسة أمان على هذا الجهاز، وتطبيق سياسات الأمان متوقف لهذا الحساب. شغّله في إعدادات الاتصال.</translation>
    </message>
    <message id="qtn_asnc::proof_remote_wipe">
        <source>Your organisation has asked to wipe this account from this device. The account was not added. Ask your IT department.</source>
        <translation>طلبت مؤسستك مسح هذا الحساب من هذا الجهاز. لم يُضف الحساب. اسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_server_error">
        <source>%1 could not list your folders. Try again later; if it goes on, ask your IT department.</source>
        <translation>تعذّر على %1 عرض مجلداتك. حاول مرة أخرى لاحقًا؛ وإن استمر ذلك فاسأل قسم تقنية المعلومات.</translation>
    </message>
    <message id="qtn_asnc::proof_summary">
        <source>Checked with your server: %1 folders, including %2.</source>
        <translation>تم التحقق مع خادمك: %1 مجلدًا، منها %2.</translation>
    </message>
    <message id="qtn_asnc::proof_summary_plain">
        <source>Checked with your server: %1 folders.</source>
        <translation>تم التحقق مع خادمك: %1 مجلدًا.</translation>
    </message>
    <message id="qtn_asnc::proof_too_many_devices">
        <source>Your account already has as many devices as your organisation allows. Remove a device you no longer use in your mail's web portal, then try again.</source>
        <translation>لدى حسابك بالفعل العدد الأقصى من الأجهزة الذي تسمح به مؤسستك. أزل جهازًا لم تعد تستخدمه من بوابة بريدك على الويب، ثم حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::proof_user_disabled">
        <source>Synchronising with a phone is not enabled for your account. Ask your IT department to enable ActiveSync for you.</source>
        <translation>المزامنة مع الهاتف غير مفعّلة لحسابك. اطلب من قسم تقنية المعلومات تفعيل ActiveSync لك.</translation>
    </message>
    <message id="qtn_asnc::proof_version_refused">
        <source>%1 refused every version of ActiveSync that this device speaks.</source>
        <translation>رفض %1 كل إصدارات ActiveSync التي يتحدث بها هذا الجهاز.</translation>
    </message>
    <message id="qtn_asnc::send_there">
        <source>Send them there</source>
        <translation>الإرسال إلى هناك</translation>
    </message>
    <message id="qtn_asnc::send_unencrypted">
        <source>Send without encryption</source>
        <translation>الإرسال دون تشفير</translation>
    </message>
    <message id="qtn_asnc::server_says">
        <source>The server says: %1</source>
        <translation>يقول الخادم: %1</translation>
    </message>
    <message id="qtn_asnc::server_wins">
        <source>Server wins</source>
        <translation>الأولوية للخادم</translation>
    </message>
    <message id="qtn_asnc::settings_check_failed">
        <source>Your changes could not be checked after saving. Try again.</source>
        <translation>تعذّر التحقق من تغييراتك بعد الحفظ. حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::settings_title">
        <source>Exchange account</source>
        <translation>حساب Exchange</translation>
    </message>
    <message id="qtn_asnc::setup_check_settings">
        <source>Could not connect to the server. Check the settings and try again.</source>
        <translation>تعذّر الاتصال بالخادم. تحقق من الإعدادات وحاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::setup_connection_error">
        <source>Connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message id="qtn_asnc::setup_verify">
        <source>Checking your settings</source>
        <translation>جارٍ التحقق من إعداداتك</translation>
    </message>
    <message id="qtn_asnc::setup_verify_desc">
        <source>Connecting to the server to confirm your user name and password…</source>
        <translation>جارٍ الاتصال بالخادم لتأكيد اسم المستخدم وكلمة المرور…</translation>
    </message>
    <message id="qtn_asnc::sign_in_refused">
        <source>The server did not accept the user name or password.</source>
        <translation>لم يقبل الخادم اسم المستخدم أو كلمة المرور.</translation>
    </message>
    <message id="qtn_asnc::sing_in_sheet">
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message id="qtn_asnc::store_check_failed">
        <source>Your account was saved but could not be checked afterwards, so it was not kept. Try again.</source>
        <translation>حُفظ حسابك لكن تعذّر التحقق منه بعد ذلك، لذا لم يُحتفظ به. حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::store_folder_error">
        <source>Accounts cannot be saved on this device: %1</source>
        <translation>لا يمكن حفظ الحسابات على هذا الجهاز: %1</translation>
    </message>
    <message id="qtn_asnc::store_lock_busy">
        <source>Another account set-up is still saving. Wait for it to finish, then try again.</source>
        <translation>لا يزال إعداد حساب آخر قيد الحفظ. انتظر حتى ينتهي، ثم حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_asnc::store_unchecked">
        <source>Store it</source>
        <translation>الحفظ</translation>
    </message>
    <message id="qtn_asnc::sync_completed_tasks">
        <source>Sync completed tasks</source>
        <translation>مزامنة المهام المكتملة</translation>
    </message>
    <message id="qtn_asnc::sync_contacts_desc" numerus="yes">
        <source>There are %n contacts on this device. Do you want to add them to this account?</source>
        <translation>
            <numerusform>لا توجد جهات اتصال على هذا الجهاز.</numerusform>
            <numerusform>توجد جهة اتصال واحدة على هذا الجهاز. هل تريد إضافتها إلى هذا الحساب؟</numerusform>
            <numerusform>توجد جهتا اتصال على هذا الجهاز. هل تريد إضافتهما إلى هذا الحساب؟</numerusform>
            <numerusform>توجد %n جهات اتصال على هذا الجهاز. هل تريد إضافتها إلى هذا الحساب؟</numerusform>
            <numerusform>توجد %n جهة اتصال على هذا الجهاز. هل تريد إضافتها إلى هذا الحساب؟</numerusform>
            <numerusform>توجد %n جهة اتصال على هذا الجهاز. هل تريد إضافتها إلى هذا الحساب؟</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::sync_contacts_query">
        <source>Import contacts?</source>
        <translation>استيراد جهات الاتصال؟</translation>
    </message>
    <message id="qtn_asnc::syncback_2weeks" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>قبل %n أسبوع</numerusform>
            <numerusform>قبل أسبوع واحد</numerusform>
            <numerusform>قبل أسبوعين</numerusform>
            <numerusform>قبل %n أسابيع</numerusform>
            <numerusform>قبل %n أسبوعًا</numerusform>
            <numerusform>قبل %n أسبوع</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3days" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>قبل %n يوم</numerusform>
            <numerusform>قبل يوم واحد</numerusform>
            <numerusform>قبل يومين</numerusform>
            <numerusform>قبل %n أيام</numerusform>
            <numerusform>قبل %n يومًا</numerusform>
            <numerusform>قبل %n يوم</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_3months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>قبل %n شهر</numerusform>
            <numerusform>قبل شهر واحد</numerusform>
            <numerusform>قبل شهرين</numerusform>
            <numerusform>قبل %n أشهر</numerusform>
            <numerusform>قبل %n شهرًا</numerusform>
            <numerusform>قبل %n شهر</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_6months" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>قبل %n شهر</numerusform>
            <numerusform>قبل شهر واحد</numerusform>
            <numerusform>قبل شهرين</numerusform>
            <numerusform>قبل %n أشهر</numerusform>
            <numerusform>قبل %n شهرًا</numerusform>
            <numerusform>قبل %n شهر</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_all_events">
        <source>All events</source>
        <translation>كل الأحداث</translation>
    </message>
    <message id="qtn_asnc::syncback_day" numerus="yes">
        <source>%n days back</source>
        <translation>
            <numerusform>قبل %n يوم</numerusform>
            <numerusform>قبل يوم واحد</numerusform>
            <numerusform>قبل يومين</numerusform>
            <numerusform>قبل %n أيام</numerusform>
            <numerusform>قبل %n يومًا</numerusform>
            <numerusform>قبل %n يوم</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_month" numerus="yes">
        <source>%n months back</source>
        <translation>
            <numerusform>قبل %n شهر</numerusform>
            <numerusform>قبل شهر واحد</numerusform>
            <numerusform>قبل شهرين</numerusform>
            <numerusform>قبل %n أشهر</numerusform>
            <numerusform>قبل %n شهرًا</numerusform>
            <numerusform>قبل %n شهر</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::syncback_week" numerus="yes">
        <source>%n weeks back</source>
        <translation>
            <numerusform>قبل %n أسبوع</numerusform>
            <numerusform>قبل أسبوع واحد</numerusform>
            <numerusform>قبل أسبوعين</numerusform>
            <numerusform>قبل %n أسابيع</numerusform>
            <numerusform>قبل %n أسبوعًا</numerusform>
            <numerusform>قبل %n أسبوع</numerusform>
        </translation>
    </message>
    <message id="qtn_asnc::title">
        <source>Exchange ActiveSync</source>
        <translation>Exchange ActiveSync</translation>
    </message>
    <message id="qtn_asnc::username_optional">
        <source>If you leave it empty, your e-mail address is used.</source>
        <translation>إن تركته فارغًا فسيُستخدم عنوان بريدك الإلكتروني.</translation>
    </message>
    <message id="qtn_asnc::vel_account_setup">
        <source>Your server settings are looked up for you.</source>
        <translation>سيُبحث عن إعدادات خادمك نيابةً عنك.</translation>
    </message>
    <message id="qtn_caln::select_color">
        <source>Select colour</source>
        <translation>اختيار اللون</translation>
    </message>
    <message id="qtn_certman::accept">
        <source>Accept</source>
        <translation>قبول</translation>
    </message>
    <message id="qtn_certman::certificate_unknown">
        <source>Unknown certificate</source>
        <translation>شهادة غير معروفة</translation>
    </message>
    <message id="qtn_certman::certificatemanagertitle">
        <source>Certificates</source>
        <translation>الشهادات</translation>
    </message>
    <message id="qtn_certman::expired">
        <source>Expired</source>
        <translation>منتهية الصلاحية</translation>
    </message>
    <message id="qtn_certman::fingerprint">
        <source>SHA-256 fingerprint</source>
        <translation>بصمة SHA-256</translation>
    </message>
    <message id="qtn_certman::issuer">
        <source>Issued by</source>
        <translation>صادرة عن</translation>
    </message>
    <message id="qtn_certman::issuer_none">
        <source>No certificate</source>
        <translation>بلا شهادة</translation>
    </message>
    <message id="qtn_certman::problem_blacklisted">
        <source>It is on the list of known bad certificates.</source>
        <translation>إنها مدرجة في قائمة الشهادات السيئة المعروفة.</translation>
    </message>
    <message id="qtn_certman::problem_expired">
        <source>It has expired.</source>
        <translation>انتهت صلاحيتها.</translation>
    </message>
    <message id="qtn_certman::problem_not_yet_valid">
        <source>It is not valid yet.</source>
        <translation>لم تصبح صالحة بعد.</translation>
    </message>
    <message id="qtn_certman::problem_self_signed">
        <source>It is signed by itself, not by an authority this device trusts.</source>
        <translation>إنها موقّعة من نفسها، لا من جهة يثق بها هذا الجهاز.</translation>
    </message>
    <message id="qtn_certman::problem_untrusted">
        <source>It is not signed by an authority this device trusts.</source>
        <translation>ليست موقّعة من جهة يثق بها هذا الجهاز.</translation>
    </message>
    <message id="qtn_certman::problems">
        <source>Problems</source>
        <translation>المشكلات</translation>
    </message>
    <message id="qtn_certman::question">
        <source>The server&#x27;s certificate cannot be trusted automatically. Accept it only if you know it is your server&#x27;s.</source>
        <translation>لا يمكن الوثوق بشهادة الخادم تلقائيًا. لا تقبلها إلا إذا كنت تعلم أنها شهادة خادمك.</translation>
    </message>
    <message id="qtn_certman::reject">
        <source>Reject</source>
        <translation>رفض</translation>
    </message>
    <message id="qtn_certman::subject">
        <source>Issued to</source>
        <translation>صادرة إلى</translation>
    </message>
    <message id="qtn_certman::untrusted_title">
        <source>Untrusted certificate</source>
        <translation>شهادة غير موثوقة</translation>
    </message>
    <message id="qtn_certman::validity">
        <source>Valid</source>
        <translation>صالحة</translation>
    </message>
    <message id="qtn_comm::appname_cont">
        <source>Contacts</source>
        <translation>جهات الاتصال</translation>
    </message>
    <message id="qtn_comm::appname_gal">
        <source>Global address list</source>
        <translation>دليل العناوين العام</translation>
    </message>
    <message id="qtn_comm::appname_mail">
        <source>Mail</source>
        <translation>البريد</translation>
    </message>
    <message id="qtn_comm::back">
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message id="qtn_comm::cancel">
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message id="qtn_comm::command_done">
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message id="qtn_comm::command_next">
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message id="qtn_comm::hide_details">
        <source>Hide details</source>
        <translation>إخفاء التفاصيل</translation>
    </message>
    <message id="qtn_comm::no">
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message id="qtn_comm::ok">
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message id="qtn_comm::save">
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message id="qtn_comm::show_details">
        <source>Show details</source>
        <translation>إظهار التفاصيل</translation>
    </message>
    <message id="qtn_comm::show_password">
        <source>Show password</source>
        <translation>إظهار كلمة المرور</translation>
    </message>
    <message id="qtn_comm::sign_in">
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message id="qtn_comm::warning">
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message id="qtn_comm::working">
        <source>Working</source>
        <translation>جارٍ العمل</translation>
    </message>
    <message id="qtn_comm::yes">
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message id="qtn_comm_time_daily">
        <source>Once a day</source>
        <translation>مرة يوميًا</translation>
    </message>
    <message id="qtn_conn::select_client_cert">
        <source>Client certificate</source>
        <translation>شهادة العميل</translation>
    </message>
    <message id="qtn_mail::default_signature">
        <source>Sent from my %1</source>
        <translation>أُرسلت من %1 الخاص بي</translation>
    </message>
    <message id="qtn_mail::fill_in_email_infobanner">
        <source>Fill in the e-mail address</source>
        <translation>أدخل عنوان البريد الإلكتروني</translation>
    </message>
    <message id="qtn_mail::fill_in_mailbox_name">
        <source>Fill in the mailbox name</source>
        <translation>أدخل اسم صندوق البريد</translation>
    </message>
    <message id="qtn_mail::fill_in_port_infobanner">
        <source>Fill in the port</source>
        <translation>أدخل المنفذ</translation>
    </message>
    <message id="qtn_mail::fill_in_server_infobanner">
        <source>Fill in the server address</source>
        <translation>أدخل عنوان الخادم</translation>
    </message>
    <message id="qtn_mail::generic_error">
        <source>Something went wrong. Try again.</source>
        <translation>حدث خطأ ما. حاول مرة أخرى.</translation>
    </message>
    <message id="qtn_mail::inbox_name">
        <source>Mailbox name</source>
        <translation>اسم صندوق البريد</translation>
    </message>
    <message id="qtn_mail::include_sign">
        <source>Include signature</source>
        <translation>تضمين التوقيع</translation>
    </message>
    <message id="qtn_mail::invalidemailaddress">
        <source>%1 is not a valid e-mail address</source>
        <translation>%1 ليس عنوان بريد إلكتروني صالحًا</translation>
    </message>
    <message id="qtn_mail::nsa_settings_error">
        <source>Your server settings could not be found. Enter them manually.</source>
        <translation>تعذّر العثور على إعدادات خادمك. أدخلها يدويًا.</translation>
    </message>
    <message id="qtn_mail::port">
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message id="qtn_mail::security_protocol">
        <source>Secure connection (TLS)</source>
        <translation>اتصال آمن (TLS)</translation>
    </message>
    <message id="qtn_mail::serveraddress">
        <source>Server address</source>
        <translation>عنوان الخادم</translation>
    </message>
    <message id="qtn_mail::signature">
        <source>Signature</source>
        <translation>التوقيع</translation>
    </message>
    <message id="qtn_mail::signature_text">
        <source>Signature</source>
        <translation>التوقيع</translation>
    </message>
    <message id="qtn_sync::name">
        <source>Synchronisation</source>
        <translation>المزامنة</translation>
    </message>
    <message id="qtn_sync::sch_every">
        <source>Every</source>
        <translation>كل</translation>
    </message>
    <message id="qtn_sync::sch_from">
        <source>From</source>
        <translation>من</translation>
    </message>
    <message id="qtn_sync::sch_hours" numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n ساعة</numerusform>
            <numerusform>ساعة واحدة</numerusform>
            <numerusform>ساعتان</numerusform>
            <numerusform>%n ساعات</numerusform>
            <numerusform>%n ساعة</numerusform>
            <numerusform>%n ساعة</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_minutes" numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>دقيقة واحدة</numerusform>
            <numerusform>دقيقتان</numerusform>
            <numerusform>%n دقائق</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
        </translation>
    </message>
    <message id="qtn_sync::sch_offpeak">
        <source>Sync outside peak hours</source>
        <translation>المزامنة خارج ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_offpeak_interval">
        <source>Interval outside peak hours</source>
        <translation>الفاصل الزمني خارج ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_peak">
        <source>Sync during peak hours</source>
        <translation>المزامنة خلال ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_peak_begin">
        <source>Peak hours begin</source>
        <translation>بداية ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_peak_days">
        <source>Peak days</source>
        <translation>أيام الذروة</translation>
    </message>
    <message id="qtn_sync::sch_peak_end">
        <source>Peak hours end</source>
        <translation>نهاية ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_peak_interval">
        <source>Interval during peak hours</source>
        <translation>الفاصل الزمني خلال ساعات الذروة</translation>
    </message>
    <message id="qtn_sync::sch_tit">
        <source>Sync schedule</source>
        <translation>جدول المزامنة</translation>
    </message>
    <message id="qtn_sync::sch_to">
        <source>To</source>
        <translation>إلى</translation>
    </message>
    <message id="qtn_sync_sch_manual">
        <source>Manually</source>
        <translation>يدويًا</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_auto">
        <source>Always on</source>
        <translation>دائمًا</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hour">
        <source>Every hour</source>
        <translation>كل ساعة</translation>
    </message>
    <message id="qtn_sync_sch_setinterval_hours" numerus="yes">
        <source>Every %n hours</source>
        <translation>
            <numerusform>كل %n ساعة</numerusform>
            <numerusform>كل ساعة</numerusform>
            <numerusform>كل ساعتين</numerusform>
            <numerusform>كل %n ساعات</numerusform>
            <numerusform>كل %n ساعة</numerusform>
            <numerusform>كل %n ساعة</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_mins" numerus="yes">
        <source>Every %n minutes</source>
        <translation>
            <numerusform>كل %n دقيقة</numerusform>
            <numerusform>كل دقيقة</numerusform>
            <numerusform>كل دقيقتين</numerusform>
            <numerusform>كل %n دقائق</numerusform>
            <numerusform>كل %n دقيقة</numerusform>
            <numerusform>كل %n دقيقة</numerusform>
        </translation>
    </message>
    <message id="qtn_sync_sch_setinterval_twiceaday">
        <source>Twice a day</source>
        <translation>مرتين يوميًا</translation>
    </message>
</context>
</TS>
