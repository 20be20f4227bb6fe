// SPDX-License-Identifier: LGPL-2.1-or-later
// The token endpoint as hosted Exchange's behaves: a refresh without
// "scope" is refused (invalid_request); everything else goes on to the
// OAuth server. A refresh token the server no longer takes is answered
// as the hosted service answers it (invalid_grant with an AADSTS code);
// glewlwyd itself says only "400" with no body.
import qs from 'querystring';

async function token(r) {
    const body = r.requestText || '';
    const form = qs.parse(body);
    if (form.grant_type === 'refresh_token' && !form.scope) {
        r.headersOut['Content-Type'] = 'application/json';
        r.return(400, JSON.stringify({error: 'invalid_request',
                                      error_description: 'The request body must contain the parameter scope.'}));
        return;
    }
    const reply = await r.subrequest('/oauth-server/token', {method: 'POST', body: body});
    // Passed on as it came, an empty body included (return() would put
    // nginx's own error page there).
    r.status = reply.status;
    if (reply.headersOut['Content-Type'])
        r.headersOut['Content-Type'] = reply.headersOut['Content-Type'];
    let text = reply.responseText || '';
    if (form.grant_type === 'refresh_token' && reply.status === 400 && !text.length) {
        r.headersOut['Content-Type'] = 'application/json';
        text = JSON.stringify({error: 'invalid_grant',
                               error_description: 'AADSTS70000: The provided grant has expired due to it being revoked.'});
    }
    r.headersOut['Content-Length'] = text.length;
    r.sendHeader();
    if (text.length)
        r.send(text);
    r.finish();
}

export default {token};
