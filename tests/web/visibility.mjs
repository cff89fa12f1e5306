// The page hidden or shown as when another app comes in front of the browser and goes: the document says
// so and hears visibilitychange. Works with any client whose page has evaluate(fn, arg).
export const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
