// Dialog templates of the sheet pages in the driver's resource module.
#pragma once

#define PAGE_TEMPLATE_BASIC 518          // document page 1
#define PAGE_TEMPLATE_BASIC_PLAIN 580    // page 1 without finisher controls
#define PAGE_TEMPLATE_PAPER 566          // document page 2
#define PAGE_TEMPLATE_QUALITY 2231       // document page 3
#define PAGE_TEMPLATE_QUALITY_MONO 2561  // page 3 of a monochrome model
#define PAGE_TEMPLATE_STAMPS 538         // document page 17
#define PAGE_TEMPLATE_OTHER 504          // document page 13
#define PAGE_TEMPLATE_ACCOUNT_DOC 517    // document page 52
#define PAGE_TEMPLATE_ACCOUNT_DOC_2 6011 // page 52 variant
#define PAGE_TEMPLATE_ACCOUNT 501        // device page 5
#define PAGE_TEMPLATE_ACCOUNT_2 3580     // device page 46
#define PAGE_TEMPLATE_OPTIONS 503        // device page 6

// The tab title of page 17 is the description's text of this feature.
#define PAGE_TITLE_FEATURE_STAMPS 36894

// Key strings of the labels made from feature names (the letter after the
// "&" is the label's access key).
#define PAGE_KEY_STAPLE 9601        // "&Staple:" on page 1
#define PAGE_KEY_OUTPUT_PAPER 9602  // "&Output size:" on page 2
#define PAGE_KEY_ZOOM 9603          // the zoom's label on page 2
#define PAGE_KEY_VALUE 9604         // the value of the feature picked on page 13
#define PAGE_KEY_PAGES 9605         // "&Pages per sheet:" of the layout dialog
#define PAGE_KEY_LAYOUT 9606        // "Page &layout:" of the layout dialog
