// The content hash the web build names files by: the first 20 hex digits of SHA-256, as the service
// worker computes it with crypto.subtle.
import crypto from 'node:crypto';

export const contentHash = (buf) => crypto.createHash('sha256').update(buf).digest('hex').slice(0, 20);
